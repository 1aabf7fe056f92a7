/* A rule whose first element is the rule itself enters itself once more at
   every level, whatever the input: the parse is deeper than any stack.  It
   ends with the runtime's message and status 3 instead of a crash.  The
   parse runs in a child process; the parent shows how it ended. */
#include "e2e.h"

#include <sys/wait.h>
#include <unistd.h>

int main(void) {
    int st = 0;
    pid_t pid;
    printf("== left recursion: every level enters the next\n");
    fflush(stdout);
    pid = fork();
    if (pid == 0) {
        grammarParse(pool("word:a"), 0);
        printf("returned\n");
        fflush(stdout);
        _exit(0);
    }
    waitpid(pid, &st, 0);
    if (WIFEXITED(st))
        printf("status %d\n", WEXITSTATUS(st));
    else
        printf("signal %d\n", WTERMSIG(st));
    return 0;
}
