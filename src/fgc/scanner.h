// scanner.h - internal state of the grammar source reader (reader.cpp) and
// of the scanner (scanner.cpp), with resets for tests.  The public globals
// (ll_fdin, ll_fdout, ll_listing, prompt) are declared in fgc.h; yylval is
// the parser's and comes from parser.tab.h.
#pragma once
#include <fgc.h>

#include <cstddef>
#include <string>

// ---- reader -------------------------------------------------------------

// Longest piece of a source line read at once; a longer line is read in
// pieces of this size, each handled like a line.
constexpr int LL_PIECE = 31999;

extern std::string ll_lines;  // current line (piece) as read, line end included
extern size_t ll_cptr;        // read position: index of the next character in ll_lines
extern int ll_piece_open;     // 1: the current piece stopped short of its line end
extern int ll_line;           // number (1-based) of the source line being read, 0 before the first

// Skips the rest of the current source line, for a '#' comment: delivers
// (and so captures) every character up to the line end, a NUL byte or the
// end of input, and follows a long line into its further pieces, but never
// reads the next line.  The line end itself stays unread.
void ll_skipline(void);

// Back to the state at program start: empty line buffer, read position at
// its start, no capture, ll_fdin = stdin, ll_fdout = stdout, no listing,
// empty prompt (and no capture: capture_reset).
void ll_reader_reset(void);

// ---- scanner ------------------------------------------------------------

// Longest token text; a longer one stops the process with status 1.
constexpr int YYLMAX = 100000;

extern "C" {
extern char yytext[];  // text of the token being or last scanned (YYLMAX + 1 bytes)
extern int yyleng;     // length of yytext
extern char yysbuf[];  // pushback store: characters read ahead and given back
extern int yysptr;     // number of characters held in yysbuf
}

extern int token_line;  // source line on which the token last scanned begins (0: none yet)

// Empties yytext and the pushback store and forgets the names read: no
// token scanned yet.
void yylex_reset(void);
