/* Drives a generated parser for the benchmark: fills a token pool of about
   n tokens in the shape its grammar reads, times grammarParse and then
   checks that the parse took every token into a leaf (the check is not
   timed: walking a deep tree is no part of the parse).

     parser_bench SHAPE N     SHAPE: flat (word+), nested (sections of
                              paragraphs), rightrec (words : word words[0:1])

   Prints "ok TOKENS SECONDS" or "fail TOKENS SECONDS why", SECONDS being
   the CPU time of the parse. */
#include <vok.h>
#include <time.h>

int grammarParse(list *tokenPool, char *start);

static int parsed;
static long leaves;

/* Counts the leaves under t without recursion (a right-recursive parse
   nests one node per token). */
static void count_leaves(tree *t) {
    list *todo = new_list();
    list_append(todo, (str)t);
    while (todo->_next > 0) {
        tree *n = (tree *)todo->_l[--todo->_next];
        int i;
        if (n->_token == ATOM) leaves++;
        for (i = 0; n->_childs && i < n->_childs->_next; i++) list_append(todo, n->_childs->_l[i]);
    }
    list_destroy(todo);
}

static tree *parse_tree;

/* The detector library: these grammars call no detector.  The tree is
   checked once the parse is timed. */
void generateKel(FILE *o, tree *t) {
    (void)o;
    parsed = 1;
    parse_tree = t;
}
cursor *newCursor(tree *pt, int (*move)(), str name) {
    (void)pt; (void)move; (void)name;
    return 0;
}
int leftMove() { return 0; }

static void put(list *pool, char *type, long i) {
    char value[24];
    sprintf(value, "%ld", i);
    putAtomImpl(pool, type, value, 0);
}

/* nested: sections of a title and 10 paragraphs, each a year and 9 words. */
static long fill(list *pool, const char *shape, long n) {
    long i = 0, s, p, w;
    if (strcmp(shape, "nested") != 0) {
        for (; i < n; i++) put(pool, "word", i);
        return i;
    }
    for (s = 0; s == 0 || i + 101 <= n; s++) {
        put(pool, "title", i++);
        for (p = 0; p < 10; p++) {
            put(pool, "year", i++);
            for (w = 0; w < 9; w++) put(pool, "word", i++);
        }
    }
    return i;
}

int main(int argc, char **argv) {
    list *pool = new_list();
    struct timespec t0, t1;
    long n;
    double secs;
    if (argc != 3 || (n = atol(argv[2])) < 1) {
        fprintf(stderr, "usage: %s flat|nested|rightrec N\n", argv[0]);
        return 2;
    }
    n = fill(pool, argv[1], n);
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t0);
    grammarParse(pool, 0);
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t1);
    secs = (t1.tv_sec - t0.tv_sec) + (t1.tv_nsec - t0.tv_nsec) / 1e9;
    if (parsed) count_leaves(parse_tree);
    if (!parsed)
        printf("fail %ld %.6f no parse\n", n, secs);
    else if (pool->_next != 0 || leaves != n)
        printf("fail %ld %.6f %d tokens left, %ld leaves\n", n, secs, pool->_next, leaves);
    else
        printf("ok %ld %.6f\n", n, secs);
    return 0;
}
