// The query record: its constructor and its source-form printer.  They live
// with the runtime so that listings of QUERY symbols need nothing from the
// compiler.
#include <vok.h>

#include <cstdlib>
#include <cstring>

#include "listing.h"

extern "C" {

struct QUERY *new_query(char *nme) {
    struct QUERY *q = static_cast<struct QUERY *>(malloc(sizeof(struct QUERY)));
    const char *n = nme ? nme : "<nil>";
    size_t len = strlen(n) + 1;
    q->name = static_cast<str>(malloc(len));
    memcpy(q->name, n, len);
    q->selectpart = nullptr;
    q->frompart = nullptr;
    q->wherepart = nullptr;
    q->alternative = nullptr;
    return q;
}

void query_print(FILE *o, struct QUERY *q) { listing_query_print(o, q); }

}  // extern "C"
