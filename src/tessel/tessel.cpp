// The least client layer: a session delivers each request to a stream or
// to a callback.  See tessel.h.
#include "tessel.h"

#include <cstdio>
#include <new>

struct ZSESSION {
    FILE *out;        // destination of a stream session, else null
    Zhandler handler; // callback of a handler session, else null
    void *data;       // handed back to the callback
    long delivered;   // statements delivered so far
};

extern "C" {

struct ZSESSION *Zopen_stream(FILE *o) {
    if (o == nullptr) return nullptr;
    return new (std::nothrow) ZSESSION{o, nullptr, nullptr, 0};
}

struct ZSESSION *Zopen_handler(Zhandler f, void *data) {
    if (f == nullptr) return nullptr;
    return new (std::nothrow) ZSESSION{nullptr, f, data, 0};
}

int Zdorequest(struct ZSESSION *mid, char *statement) {
    if (mid == nullptr || statement == nullptr) return -1;
    if (mid->out != nullptr)
        fputs(statement, mid->out);
    else
        mid->handler(mid->data, statement);
    mid->delivered++;
    return 0;
}

long Zrequests(struct ZSESSION *mid) { return mid == nullptr ? 0 : mid->delivered; }

void Zclose(struct ZSESSION *mid) {
    if (mid == nullptr) return;
    if (mid->out != nullptr) fflush(mid->out);
    delete mid;
}

}  // extern "C"
