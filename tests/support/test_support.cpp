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

std::string capture_stream(const std::function<void(FILE *)> &f) {
    char *buf = nullptr;
    size_t len = 0;
    FILE *o = open_memstream(&buf, &len);
    f(o);
    fclose(o);
    std::string s(buf, len);
    free(buf);
    return s;
}

ChildResult run_in_child(const std::function<void()> &f) {
    fflush(stdout);
    int fds[2];
    if (pipe(fds) != 0) return {-1, ""};
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        dup2(fds[1], 1);
        close(fds[1]);
        f();
        fflush(stdout);
        _exit(0);  // the call returned: status 0 tells the test so
    }
    close(fds[1]);
    std::string out;
    char buf[4096];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int st = 0;
    waitpid(pid, &st, 0);
    return {WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st), out};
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
