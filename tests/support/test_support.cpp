#include "test_support.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

std::string capture_stdout(const std::function<void()> &f) {
    fflush(stdout);
    char name[] = "/tmp/fgc_captureXXXXXX";
    int fd = mkstemp(name);
    int saved = dup(1);
    dup2(fd, 1);
    f();
    fflush(stdout);
    dup2(saved, 1);
    close(saved);
    std::string text;
    lseek(fd, 0, SEEK_SET);
    char buf[4096];
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) > 0) text.append(buf, n);
    close(fd);
    unlink(name);
    return text;
}

static std::string slurp(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

RunResult run_program(const std::string &prog, const std::string &args,
                      const std::string &input) {
    char dir[] = "/tmp/fgc_runXXXXXX";
    std::string d = mkdtemp(dir);
    {
        std::ofstream in(d + "/in", std::ios::binary);
        in << input;
    }
    std::string cmd = prog + " " + args + " <" + d + "/in >" + d + "/out 2>" + d + "/err";
    int rc = std::system(cmd.c_str());
    RunResult r;
    r.out = slurp(d + "/out");
    r.err = slurp(d + "/err");
    if (WIFEXITED(rc)) r.status = WEXITSTATUS(rc);
    else r.status = 128 + WTERMSIG(rc);
    std::system(("rm -rf " + d).c_str());
    return r;
}
