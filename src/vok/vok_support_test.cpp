// Out of memory ends the process the one way: "FATAL: out of memory" on the
// standard error and exit status 4.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>

#include "test_support.h"
#include "vok_support.h"

namespace {

// Runs f in a child with its standard error joined to the captured output.
ChildResult run_with_stderr(const std::function<void()> &f) {
    return run_in_child([&] {
        fflush(stdout);
        dup2(STDOUT_FILENO, STDERR_FILENO);
        f();
    });
}

TEST(OutOfMemory, EndsWithOneMessageAndStatus) {
    ChildResult r = run_with_stderr([] { out_of_memory(); });
    EXPECT_EQ(r.status, 4);
    EXPECT_EQ(r.out, "FATAL: out of memory\n");
}

#if !defined(__SANITIZE_ADDRESS__) && !defined(__has_feature)
#define FGC_PLAIN_ALLOCATOR 1
#elif defined(__has_feature)
#if !__has_feature(address_sanitizer)
#define FGC_PLAIN_ALLOCATOR 1
#endif
#endif

#ifdef FGC_PLAIN_ALLOCATOR
// (The sanitizers' allocator reports such a request itself.)
TEST(OutOfMemory, ARequestThatCannotBeMetEndsTheProcess) {
    // Sizes the compiler cannot see, and blocks it must keep: it may
    // neither warn about the sizes nor leave out an allocation.
    static volatile size_t huge = SIZE_MAX;
    [[maybe_unused]] static void *volatile kept = nullptr;
    for (auto alloc : {+[] { kept = checked_malloc(huge); }, +[] { kept = checked_calloc(huge / 2, 4); },
                       +[] { kept = checked_realloc(nullptr, huge); }}) {
        ChildResult r = run_with_stderr(alloc);
        EXPECT_EQ(r.status, 4);
        EXPECT_EQ(r.out, "FATAL: out of memory\n");
    }
}
#endif

}  // namespace
