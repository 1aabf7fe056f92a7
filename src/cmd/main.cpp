// fgc: compiles one feature grammar into the C text of a parser.
#include <fgc.h>

#include <sys/prctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "arena.h"

namespace {

// Exit status of a run whose standard output could not be written whole.
const int kWriteErrorStatus = 2;

// Ends the run's output: flushes and closes the standard output.  A write
// that failed anywhere during the run leaves the stream's error indicator
// set, so one look at the end sees every write; the flush and the close are
// checked as well.  On failure "fgc: write error: <reason>" goes to the
// standard error stream and the result is the write-error status.
int finish_output(int status) {
    bool failed = std::ferror(stdout) != 0;
    // The failed write's reason, when no later failure replaced it.
    int reason = errno;
    errno = 0;
    if (std::fflush(stdout) != 0) {
        failed = true;
        reason = errno;
    }
    errno = 0;
    if (std::fclose(stdout) != 0 && !failed) {
        failed = true;
        reason = errno;
    }
    if (!failed) return status;
    std::fprintf(stderr, "fgc: write error: %s\n", std::strerror(reason ? reason : EIO));
    return kWriteErrorStatus;
}

}  // namespace

int main(int argc, char **argv) {
#ifdef PR_SET_THP_DISABLE
    // The run writes most of its memory once: 2 MB pages cost more to clear
    // than they spare in address translation.
    prctl(PR_SET_THP_DISABLE, 1, 0, 0, 0);
#endif
    // Nothing the run builds is freed before the process ends.
    vok_arena_begin();
    // The generated text goes out in large writes (the generator gathers
    // it in pieces of this size too); a terminal still sees each line (and
    // the reader's prompt) as it comes.
    static char out[1 << 16];
    if (!isatty(fileno(stdout))) setvbuf(stdout, out, _IOFBF, sizeof out);
    errno = 0;
    // The table and its predefined atoms exist before any option is read.
    new_symtable();
    if (!handle_args(argc, argv)) return finish_output(0);
    fgparser();
    // Undefined symbols are reported once more after the parse.
    sym_check(table);
    sort_rules();
    cntxt = nullptr;
    if (root) generate_code(stdout, root);
    return finish_output(0);
}
