// Runs the parse on a large stack and writes its outcome.
#include "run.h"

#include "dot.h"

#include <pthread.h>

#include <cerrno>
#include <cstdio>

// The runtime's parse-depth guard, told the size of the stack the parse
// runs on.  Referred to weakly: a runtime without the guard lacks it.
extern "C" void vok_set_stack_limit(size_t bytes) __attribute__((weak));

namespace {

int write_errno;
size_t stack_size;  // of the parse thread; 0 when the parse runs on the main thread

int count(const list *l) { return l ? l->_next : 0; }

// tree: print_tree of the root, then "tokens left: " and the pool left
// (traceList: "[type:"value" ,...]", "[]" when empty) and a line end.
// kel: what generateKel writes.  dot: the tree as a DOT graph.
void write_outcome(const ParseRequest &r, tree *root) {
    switch (r.output) {
    case Output::tree:
        if (root) print_tree(stdout, root);
        fputs("tokens left: ", stdout);
        traceList(r.pool);
        if (!r.pool) fputs("[]", stdout);
        fputs("\n", stdout);
        break;
    case Output::kel:
        if (root) r.program->generate_kel(stdout, root);
        break;
    case Output::dot:
        if (root) write_dot(stdout, root);
        break;
    }
}

void *parse_thread(void *arg) {
    auto *r = static_cast<const ParseRequest *>(arg);
    if (vok_set_stack_limit) vok_set_stack_limit(stack_size);
    debug = r->debug;
    r->program->parse(r->pool, const_cast<char *>(r->start));
    debug = 0;
    write_outcome(*r, parse_report().root);
    // The runtime flushes as it writes: a failed write shows here first.
    if (fflush(stdout) != 0 || ferror(stdout)) write_errno = errno;
    return nullptr;
}

}  // namespace

int parse_write_errno() { return write_errno; }

int run_parse(const ParseRequest &r) {
    pthread_attr_t attr;
    pthread_t thread;
    bool started = false;
    if (pthread_attr_init(&attr) == 0) {
        // A smaller stack when the system will not give the full one.
        for (size_t size = kParseStack; !started && size >= (size_t(8) << 20); size /= 4) {
            stack_size = size;
            started = pthread_attr_setstacksize(&attr, size) == 0 &&
                      pthread_create(&thread, &attr, parse_thread, const_cast<ParseRequest *>(&r)) == 0;
        }
        pthread_attr_destroy(&attr);
    }
    if (started) {
        pthread_join(thread, nullptr);
    } else {
        stack_size = 0;
        parse_thread(const_cast<ParseRequest *>(&r));
    }

    const ParseReport &report = parse_report();
    if (report.missing_called) return 2;
    if (!report.root) {
        fprintf(stderr, "vokrun: %s: no parse\n", r.token_name.c_str());
        return 1;
    }
    int left = count(r.pool);
    if (left > 0) {
        fprintf(stderr, "vokrun: %s: the parse left %d token%s\n", r.token_name.c_str(), left,
                left == 1 ? "" : "s");
        return 1;
    }
    return 0;
}
