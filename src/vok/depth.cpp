// The parse-depth guard.  A generated parser recurses once per nesting
// level of its input, so a deep enough input would run the C stack out.
// Every procedure entry calls traceBegin, which asks the guard how far the
// stack has grown since the outermost entry; past the part of the stack a
// parse may use, the run ends cleanly with "ERROR:parse too deep" and
// status 3 instead of a crash.
//
// The stack is the main thread's, as large as its limit (RLIMIT_STACK),
// unless the host said otherwise with vok_set_stack_limit (a host running
// the parser on a thread of its own).  An unlimited stack may grow down to
// the mapping below it, less the kernel's guard gap, and to 1 GB at most.
#include "depth.h"

#include <vok.h>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const size_t kDefaultStack = 8u << 20;  // when the room of an unlimited stack is not known
const size_t kUnlimitedStack = 1u << 30;
// The kernel keeps this much unmapped below a growing stack.
const size_t kGuardGap = 1u << 20;
// Kept free below the deepest entry: the frames of one procedure and of the
// routines it calls, and the exit itself.
const size_t kMaxReserve = 1u << 20;

size_t stackBytes = 0;      // the stack a parse runs on; 0: not known yet
const char *top = nullptr;  // stack position of the outermost entry

// The room an unlimited main stack has: from the top of the [stack]
// mapping down to the end of the mapping below it, less the guard gap, at
// most kUnlimitedStack; kDefaultStack when the maps cannot be read.
size_t unlimited_stack() {
    FILE *maps = std::fopen("/proc/self/maps", "r");
    if (!maps) return kDefaultStack;
    char line[512];
    unsigned long below = 0, start, end, stack_top = 0;
    while (std::fgets(line, sizeof line, maps)) {
        if (std::sscanf(line, "%lx-%lx", &start, &end) != 2) continue;
        const char *name = std::strstr(line, " [stack]\n");
        if (name && name[sizeof " [stack]\n" - 1] == '\0') {
            stack_top = end;
            break;
        }
        below = end;  // the maps are listed by address
        if (!std::strchr(line, '\n'))  // the rest of a long line
            while (std::fgets(line, sizeof line, maps) && !std::strchr(line, '\n')) {
            }
    }
    std::fclose(maps);
    if (stack_top == 0 || stack_top - below <= kGuardGap) return kDefaultStack;
    size_t room = static_cast<size_t>(stack_top - below) - kGuardGap;
    return room < kUnlimitedStack ? room : kUnlimitedStack;
}

size_t main_stack() {
    struct rlimit rl;
    if (getrlimit(RLIMIT_STACK, &rl) != 0) return kDefaultStack;
    if (rl.rlim_cur == RLIM_INFINITY) return unlimited_stack();
    return static_cast<size_t>(rl.rlim_cur);
}

[[noreturn]] void too_deep() {
    putError(0, const_cast<str>("parse too deep\n"));
    fflush(stdout);
    exit(kParseTooDeepStatus);
}

}  // namespace

size_t vok_usable_stack(size_t bytes) {
    size_t reserve = bytes / 4 < kMaxReserve ? bytes / 4 : kMaxReserve;
    return bytes - reserve;
}

void vok_check_depth(void) {
    const char *at = static_cast<const char *>(__builtin_frame_address(0));
    if (stackBytes == 0) stackBytes = main_stack();
    // The stack grows down.  An entry above the recorded one, or farther
    // below it than any stack reaches (another thread's stack), becomes
    // the outermost entry.
    if (!top || at > top || static_cast<size_t>(top - at) > stackBytes) {
        top = at;
        return;
    }
    if (static_cast<size_t>(top - at) > vok_usable_stack(stackBytes)) too_deep();
}

void vok_depth_reset(void) {
    stackBytes = 0;
    top = nullptr;
}

extern "C" void vok_set_stack_limit(size_t bytes) {
    stackBytes = bytes;
    top = nullptr;
}
