// Helpers shared by the benchmarks: synthetic names and grammars, a quiet
// standard output, and a clean compiler state for each in-process run.
#pragma once

#include <fgc.h>

#include "fgc_reset.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <initializer_list>
#include <iostream>
#include <string>
#include <string_view>
#include <unistd.h>

#include "codegen.h"
#include "checks.h"
#include "rules.h"
#include "kel.h"
#include "parser_state.h"
#include "query.h"
#include "scanner.h"
#include "symtable_index.h"

namespace bench {

// prefix followed by the decimal digits of i.
inline std::string numbered(const char *prefix, long i) {
    std::string s(prefix);
    s += std::to_string(i);
    return s;
}

// Appends the pieces to g.
inline void add(std::string &g, std::initializer_list<std::string_view> pieces) {
    for (std::string_view p : pieces) g.append(p);
}

// Sends the standard output to /dev/null while it lives: the compiler
// writes its messages and generated text there, the benchmark's own report
// goes to the same descriptor once the benchmark function has returned.
class QuietStdout {
  public:
    QuietStdout() {
        std::cout.flush();
        std::fflush(stdout);
        saved_ = dup(1);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        close(null);
    }
    ~QuietStdout() {
        std::fflush(stdout);
        dup2(saved_, 1);
        close(saved_);
    }
    QuietStdout(const QuietStdout &) = delete;
    QuietStdout &operator=(const QuietStdout &) = delete;

  private:
    int saved_;
};

// A file in /tmp holding text, removed when the object goes.
class TempFile {
  public:
    explicit TempFile(const std::string &text) {
        char name[] = "/tmp/fgc_benchXXXXXX";
        int fd = mkstemp(name);
        path_ = name;
        size_t done = 0;
        while (done < text.size()) {
            ssize_t n = write(fd, text.data() + done, text.size() - done);
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        close(fd);
    }
    ~TempFile() { unlink(path_.c_str()); }
    TempFile(const TempFile &) = delete;
    TempFile &operator=(const TempFile &) = delete;
    const std::string &path() const { return path_; }

  private:
    std::string path_;
};

// Reads the grammar in the file at path through the parser, as the
// command does: parse (with its checks), sym_check, sort_rules.
inline void parse_file(const std::string &path) {
    fgc_reset();  // nothing of the last run is freed: memory grows with the iterations
    ll_fdin = std::fopen(path.c_str(), "r");
    fgparser();
    sym_check(table);
    sort_rules();
    std::fclose(ll_fdin);
    ll_fdin = nullptr;
}

// A grammar of n rules: an atom, a detector with one parameter, and a
// chain r0 : r1 w | w ; r1 : r2 w | w ; ... whose last rule is r{n-1} : w d;
// Every name is defined, so the checks print nothing.
inline std::string chain_grammar(long n) {
    std::string g = "%atom str w;\n%detector d(w x);\n%start r0;\n";
    for (long i = 0; i < n; i++) {
        if (i + 1 < n) add(g, {numbered("r", i), " : ", numbered("r", i + 1), " w* | w ;\n"});
        else add(g, {numbered("r", i), " : w d ;\n"});
    }
    return g;
}

}  // namespace bench
