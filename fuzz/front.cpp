// Fuzz target for the front end: each input is one grammar source read
// through fgparser (reader, scanner, parser, checks, and the queries
// compiled on the way), then sorted and, when it has rules, generated to
// /dev/null.  The first byte picks the trace bits and the listing, so their
// printing paths are exercised as well.
//
// Every module is put back to its start state before each input.  The
// compiler frees nothing by design, so run it in fork mode (the children
// are restarted now and then) with leak detection off; inputs of 100,000
// bytes or more are passed over, since a token over the scanner's limit
// ends the process:
//   ASAN_OPTIONS=detect_leaks=0 fuzz_front -fork=1 -max_len=8192 corpus/
#include <fgc.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "codegen.h"
#include "checks.h"
#include "rules.h"
#include "kel.h"
#include "parser_state.h"
#include "query.h"
#include "scanner.h"
#include "symtable_index.h"
#include "fgc_reset.h"

namespace {

FILE *null_out = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    // The compiler's messages and listings go to the standard output.
    int fd = open("/dev/null", O_WRONLY);
    dup2(fd, 1);
    close(fd);
    null_out = std::fopen("/dev/null", "w");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0 || size >= 100000) return -1;
    static const int traces[] = {0, 1, 2, 8, 16, 32, 33, 64};
    fgc_reset();
    debug = traces[data[0] & 7];
    ll_listing = (data[0] >> 3) & 1;
    FILE *in = fmemopen(const_cast<uint8_t *>(data + 1), size - 1, "r");
    if (in == nullptr) return 0;
    ll_fdin = in;
    fgparser();
    sym_check(table);
    sort_rules();
    cntxt = nullptr;
    // A grammar without any rule ends the process by design; leave it out.
    if (root && root->_childs && root->_childs->_next > 0) generate_code(null_out, root);
    std::fflush(stdout);
    ll_fdin = nullptr;
    std::fclose(in);
    debug = 0;
    return 0;
}
