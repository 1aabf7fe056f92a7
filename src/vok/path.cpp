// Placeholder definitions: this module is not written yet.
#include <vok.h>


extern "C" path * path_new(void) { return 0; }
extern "C" void path_append(path *, str, int, int) {}
extern "C" int path_length(path *) { return 0; }
extern "C" symbol * path_element(path *, int) { return 0; }
extern "C" str path_name(path *, int) { return 0; }
extern "C" path * path_sub(path *, int) { return 0; }
extern "C" path * path_common_prefix(path *, path *) { return 0; }
extern "C" int path_match(symbol *, path *) { return 0; }
extern "C" int path_walk(symbol *, path *, int) { return 0; }
extern "C" symbol * path_walk_child(symbol *, str, int, int) { return 0; }
extern "C" path * str2path(str) { return 0; }
extern "C" str path2str(path *) { return 0; }
