// The runtime's own memory: whatever a routine makes and does not hand to
// its caller, or hands back for release, is freed, so a long-running host
// of generated parsers does not grow.  Each check runs the code under test
// and then asks whether anything it allocated is still held: in the
// sanitizer build LeakSanitizer looks for unreachable blocks; otherwise
// this program counts the blocks allocated and freed while the code runs.
#include <gtest/gtest.h>
#include <vok.h>

#include <cstddef>
#include <cstring>
#include <functional>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define VOK_LEAK_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VOK_LEAK_CHECKER 1
#endif
#endif
#ifdef VOK_LEAK_CHECKER
#include <sanitizer/lsan_interface.h>
#else
// The C library's allocator under its own names; this program's malloc,
// calloc, realloc and free count the live blocks and hand on to it.
extern "C" void *__libc_malloc(size_t);
extern "C" void *__libc_calloc(size_t, size_t);
extern "C" void *__libc_realloc(void *, size_t);
extern "C" void __libc_free(void *);

static long liveBlocks = 0;

extern "C" void *malloc(size_t n) {
    void *p = __libc_malloc(n);
    if (p) liveBlocks++;
    return p;
}
extern "C" void *calloc(size_t n, size_t k) {
    void *p = __libc_calloc(n, k);
    if (p) liveBlocks++;
    return p;
}
extern "C" void *realloc(void *old, size_t n) {
    void *p = __libc_realloc(old, n);
    if (!old && p) liveBlocks++;
    if (old && !n && !p) liveBlocks--;
    return p;
}
extern "C" void free(void *p) {
    if (p) liveBlocks--;
    __libc_free(p);
}
#endif

namespace {

str S(const char *s) { return const_cast<str>(s); }

// Runs f once to settle one-time allocations, then checks that ten more
// runs leave nothing behind.
void expect_no_leak(const std::function<void()> &f) {
    f();
#ifdef VOK_LEAK_CHECKER
    for (int i = 0; i < 10; i++) f();
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
#else
    long before = liveBlocks;
    for (int i = 0; i < 10; i++) f();
    EXPECT_EQ(liveBlocks - before, 0) << "blocks left allocated";
#endif
}

// A pool of n tokens of type w, each also kept in `tokens` so the test can
// release them once consumed (a consumed token is the caller's).
list *pool_of(int n, std::vector<symbol *> &tokens) {
    list *l = new_list();
    for (int i = 0; i < n; i++) {
        putAtomImpl(l, S("w"), S("value of a token"), 0);
        tokens.push_back(reinterpret_cast<symbol *>(list_at(l, i)));
    }
    return l;
}

TEST(RuntimeMemory, DestroyingASymbolFreesItsNameAndValue) {
    expect_no_leak([] { sym_destroy(new_sym(ATOM, S("a name"), S("a value"))); });
    expect_no_leak([] { sym_destroy(new_sym(ATOM, nullptr, nullptr)); });
    // Texts given to the record later are its own as well.
    expect_no_leak([] {
        symbol *s = new_sym(ATOM, S("a name"), S("a value"));
        s->_name = strdup("another name");
        s->_value = strdup("another value");
        sym_destroy(s);
    });
}

// Copies of an emptied pool, filled again and destroyed, leave nothing.
TEST(RuntimeMemory, CopiesOfAnEmptyListAreFreedWithTheirSlots) {
    expect_no_leak([] {
        list *e = new_list();
        list *c = list_copy(e);
        list *d = list_copy(c);
        for (int i = 0; i < 40; i++) list_append(c, S("x"));
        list_prepend(d, S("y"));
        list_destroy(d);
        list_destroy(c);
        list_destroy(e);
    });
}

// Without a node to hang them under, the leaves of consumed tokens are not
// kept (the tokens are still taken off the pool).
TEST(RuntimeMemory, ConsumingWithoutAParentKeepsNoLeaves) {
    expect_no_leak([] {
        std::vector<symbol *> tokens;
        list *pool = pool_of(3, tokens);
        EXPECT_EQ(consumeAtom(pool, S("w"), 1, 25, nullptr), 3);
        EXPECT_EQ(list_count(pool), 0);
        for (symbol *t : tokens) sym_destroy(t);
        list_destroy(pool);
    });
}

}  // namespace
