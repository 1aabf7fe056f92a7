/*
 * Implements the test helpers: capture a call's standard output through a temporary file or a
 * memory stream, run a call in a forked child with its output piped back, run a program through
 * the shell with files as its streams, run one with a broken standard output, and cap the address
 * space. Each helper that redirects or forks flushes stdio first, so text buffered earlier is
 * neither captured nor written twice. A status from a signal is reported as 128 plus the signal
 * number.
 */
#include "test_support.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

std::string capture_stdout(const std::function<void()> &f) {
    fflush(stdout);
    char name[] = "/tmp/fgc_captureXXXXXX";
    int fd = mkstemp(name);
    int saved = dup(1);
    // Descriptor 1 itself is swapped, so raw write(1) calls are captured as well as stdio.
    dup2(fd, 1);
    f();
    // Flushed before descriptor 1 is restored; otherwise buffered text would reach the real output
    // later.
    fflush(stdout);
    dup2(saved, 1);
    close(saved);
    std::string text;
    // The shared offset sits at the end of what was written; reading starts from the beginning.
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
    // open_memstream sets buf and len to the final contents only on flush or close, so they are
    // read after fclose.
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
    // The parent closes its write end, so read sees end of file once the child exits.
    close(fds[1]);
    std::string out;
    char buf[4096];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int st = 0;
    waitpid(pid, &st, 0);
    // For example, a child killed by SIGABRT (6) yields 134.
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
    // The command goes through the shell, so args is split and interpreted by it.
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

RunResult run_with_broken_output(const std::string &prog, const std::vector<std::string> &args,
                                 BrokenOutput how, long limit) {
    RunResult r{"", "", -1};
    char name[] = "/tmp/fgc_brokenXXXXXX";
    int file = how == BrokenOutput::SizeLimit ? mkstemp(name) : -1;
    int err[2], out[2] = {-1, -1};
    if (pipe(err) != 0) return r;
    if (how == BrokenOutput::ClosedPipe) {
        if (pipe(out) != 0) return r;
        // The reader is gone before the program writes anything.
        close(out[0]);
    }
    // Flushed so the forked child does not write the parent's buffered text again.
    fflush(stdout);
    fflush(stderr);
    pid_t pid = fork();
    if (pid == 0) {
        int in = open("/dev/null", O_RDONLY);
        dup2(in, 0);
        dup2(err[1], 2);
        close(err[0]);
        close(err[1]);
        switch (how) {
        case BrokenOutput::Full:
            dup2(open("/dev/full", O_WRONLY), 1);
            break;
        case BrokenOutput::Closed:
            close(1);
            break;
        case BrokenOutput::ClosedPipe:
            // With SIGPIPE ignored, the write fails with EPIPE instead of killing the program.
            signal(SIGPIPE, SIG_IGN);
            dup2(out[1], 1);
            close(out[1]);
            break;
        case BrokenOutput::SizeLimit: {
            signal(SIGXFSZ, SIG_IGN);
            // Writes past `limit` bytes fail with EFBIG, since SIGXFSZ is ignored.
            struct rlimit rl = {static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
            setrlimit(RLIMIT_FSIZE, &rl);
            dup2(file, 1);
            close(file);
            break;
        }
        }
        std::vector<char *> argv{const_cast<char *>(prog.c_str())};
        for (auto &a : args) argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        execv(prog.c_str(), argv.data());
        // Reached only when execv fails; 127 tells the test the program never ran.
        _exit(127);
    }
    close(err[1]);
    // Both write ends are closed here, so the read loop ends when the child exits.
    if (out[1] >= 0) close(out[1]);
    char buf[4096];
    ssize_t n;
    while ((n = read(err[0], buf, sizeof buf)) > 0) r.err.append(buf, static_cast<size_t>(n));
    close(err[0]);
    int st = 0;
    waitpid(pid, &st, 0);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    if (file >= 0) {
        close(file);
        unlink(name);
    }
    return r;
}

void limit_memory(size_t extra) {
    // The first field of /proc/self/statm: the address space in pages.
    unsigned long pages = 0;
    if (FILE *f = fopen("/proc/self/statm", "r")) {
        if (fscanf(f, "%lu", &pages) != 1) pages = 0;
        fclose(f);
    }
    // For example, 2000 pages of 4096 bytes give 8192000; if statm cannot be read, pages stays 0
    // and the limit is `extra` alone.
    rlim_t now = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
    struct rlimit rl = {now + extra, now + extra};
    setrlimit(RLIMIT_AS, &rl);
}
