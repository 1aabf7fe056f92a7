// The command line: -D raises the trace mask, -g names the grammar source,
// -h shows the usage line, -l turns the source listing on.  Only the second
// character of an option decides (-Dxyz is -D).  A rejected argument is
// reported on the standard error stream, the usage line on the standard
// output.
#include <fgc.h>

#include <cstdio>

extern "C" {

void usage(str prg) {
    // A process started without any argument vector has no name to show.
    std::printf("usage: %s -h\n", prg ? prg : "fgc");
}

int handle_args(int argc, char **argv) {
    str prg = argv && argc > 0 ? argv[0] : nullptr;
    if (argc <= 0) {
        usage(prg);
        return 0;
    }
    FILE *opened = nullptr;  // the stream of the last -g so far
    for (int i = 1; i < argc; i++) {
        const char *arg = argv[i] ? argv[i] : "";
        char option = arg[0] == '-' ? arg[1] : '\0';
        switch (option) {
        case 'D':
            debug += 1;
            break;
        case 'g': {
            if (i + 1 >= argc || !argv[i + 1]) {
                std::fprintf(stderr, "Missing file name after %s\n", arg);
                usage(prg);
                return 0;
            }
            // A later -g replaces an earlier one, whose stream is closed.
            if (opened && opened == ll_fdin) std::fclose(opened);
            opened = std::fopen(argv[++i], "r");
            ll_fdin = opened;
            break;
        }
        case 'h':
            usage(prg);
            return 0;
        case 'l':
            ll_listing = 1;
            break;
        default:
            std::fprintf(stderr, "Unknown option %s\n", arg);
            usage(prg);
            return 0;
        }
    }
    return 1;
}

}  // extern "C"
