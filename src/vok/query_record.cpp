// The query record: its constructor and its source-form printer.  They live
// with the runtime so that listings of QUERY symbols need nothing from the
// compiler.
#include <vok.h>

#include <cstdlib>
#include <cstring>

#include "listing.h"
#include "vok_support.h"

extern "C" {

struct QUERY *new_query(char *nme) {
    struct QUERY *q = static_cast<struct QUERY *>(checked_malloc(sizeof(struct QUERY)));
    q->name = copy_text(nme ? nme : "<nil>");
    q->selectpart = nullptr;
    q->frompart = nullptr;
    q->wherepart = nullptr;
    q->alternative = nullptr;
    return q;
}

void query_print(FILE *o, struct QUERY *q) { listing_query_print(o, q); }

}  // extern "C"
