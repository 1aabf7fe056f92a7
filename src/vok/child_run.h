// Test helper: runs a call that is expected to end the process in a forked
// child, with the child's standard output going to a pipe, and returns the
// exit status and everything the child wrote there.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

struct ChildResult {
    int status;       // exit status, or 128 + signal
    std::string out;  // the child's standard output
};

inline ChildResult run_in_child(const std::function<void()> &f) {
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
