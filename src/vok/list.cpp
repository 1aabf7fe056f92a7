// Placeholder definitions: this module is not written yet.
#include <vok.h>


extern "C" list * new_list_size(int) { return 0; }
extern "C" list * new_list(void) { return 0; }
extern "C" list * list_copy(list *) { return 0; }
extern "C" void list_destroy(list *) {}
extern "C" void list_append(list *, str) {}
extern "C" void list_prepend(list *, str) {}
extern "C" void list_concat(list *, list *) {}
extern "C" str list_at(list *, int) { return 0; }
extern "C" int list_count(list *) { return 0; }
extern "C" int isEmpty(list *) { return 0; }
extern "C" void list_delete(list *, int) {}
extern "C" void list_fatal(str) {}
