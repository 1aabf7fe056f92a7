// messages.cpp - the one path of the compiler's messages (see messages.h).
#include "messages.h"

#include "scanner.h"

#include <cstdarg>
#include <string>
#include <string_view>
#include <unordered_map>

namespace {

fgc_message_hook hook = nullptr;
void *hook_ctx = nullptr;

struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// Line where each name was first read, for the messages of the checks.
std::unordered_map<std::string, int, NameHash, std::equal_to<>> first_lines;

}  // namespace

void fgc_message(FILE *o, int line, int kind, const char *marker, const char *close, const char *fmt, ...) {
    std::string text;
    va_list ap;
    va_start(ap, fmt);
    va_list again;
    va_copy(again, ap);
    int n = vsnprintf(nullptr, 0, fmt, ap);
    va_end(ap);
    if (n > 0) {
        text.resize(static_cast<size_t>(n) + 1);
        vsnprintf(text.data(), text.size(), fmt, again);
        text.resize(static_cast<size_t>(n));
    }
    va_end(again);
    if (hook != nullptr && hook(hook_ctx, line, kind, text.c_str()) != 0) return;
    fputs(marker, o);
    fputs(text.c_str(), o);
    fputs(close, o);
}

int message_line(void) { return token_line; }

void note_first_line(const char *name, int line) {
    if (name == nullptr || line <= 0) return;
    if (first_lines.find(std::string_view(name)) != first_lines.end()) return;
    first_lines.emplace(name, line);
}

int first_line(const char *name) {
    if (name == nullptr) return 0;
    auto it = first_lines.find(std::string_view(name));
    return it != first_lines.end() ? it->second : 0;
}

void messages_reset(void) {
    hook = nullptr;
    hook_ctx = nullptr;
    first_lines.clear();
}

extern "C" void fgc_set_message_hook(fgc_message_hook h, void *ctx) {
    hook = h;
    hook_ctx = h != nullptr ? ctx : nullptr;
}
