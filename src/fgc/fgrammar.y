/* Placeholder grammar: the feature grammar parser is not written yet. */
%{
#include <fgc.h>
%}
%%
input: %empty ;
%%
extern "C" int yyerror(str err) { printf("ERROR: %s\n", err); return 1; }
