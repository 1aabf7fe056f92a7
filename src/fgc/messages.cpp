// messages.cpp - the one path of the compiler's messages (see messages.h).
#include "messages.h"

#include "scanner.h"

#include <cstdarg>
#include <string>

namespace {

fgc_message_hook hook = nullptr;
void *hook_ctx = nullptr;

// The one path of every message: (line, kind, text) to the hook, then,
// unless the hook keeps it or there is no stream, marker, text and close to
// `o`.
void deliver(FILE *o, int line, int kind, const char *marker, const char *close, const char *fmt, va_list ap) {
    // Nobody would see it: not even formatted.
    if (o == nullptr && hook == nullptr) return;
    std::string text;
    va_list again;
    va_copy(again, ap);
    int n = vsnprintf(nullptr, 0, fmt, ap);
    if (n > 0) {
        text.resize(static_cast<size_t>(n) + 1);
        vsnprintf(text.data(), text.size(), fmt, again);
        text.resize(static_cast<size_t>(n));
    }
    va_end(again);
    if (hook != nullptr && hook(hook_ctx, line, kind, text.c_str()) != 0) return;
    if (o == nullptr) return;
    fputs(marker, o);
    fputs(text.c_str(), o);
    fputs(close, o);
}

}  // namespace

void fgc_message(FILE *o, int line, int kind, const char *marker, const char *close, const char *fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    deliver(o, line, kind, marker, close, fmt, ap);
    va_end(ap);
}

void reader_warning(int line, const char *fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    deliver(nullptr, line, FGC_MSG_WARNING, "", "", fmt, ap);
    va_end(ap);
}

int message_line(void) { return token_line; }

void messages_reset(void) {
    hook = nullptr;
    hook_ctx = nullptr;
    first_lines_reset();
}

extern "C" void fgc_set_message_hook(fgc_message_hook h, void *ctx) {
    hook = h;
    hook_ctx = h != nullptr ? ctx : nullptr;
}
