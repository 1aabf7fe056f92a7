// The parse-depth guard: a parse that recurses deeper than the stack allows
// ends with "ERROR:parse too deep" and status 3 instead of a crash, on the
// main thread's stack and on a host's thread with a stack of its own.
#include <gtest/gtest.h>
#include <vok.h>

#include <pthread.h>
#include <sys/resource.h>

#include "depth.h"
#include "test_support.h"
#include "trace.h"

namespace {

// One level of a parse as a generated procedure makes it: an entry, a frame
// of some size, the next level; `levels` counts the entries made.
long levels = 0;
int dive(long max) {
    volatile char frame[400];
    frame[0] = static_cast<char>(max);
    traceBegin(const_cast<str>("r"), nullptr, nullptr);
    levels++;
    if (levels >= max) return frame[0];
    return dive(max) + frame[0];  // not a tail call: the frame stays
}

TEST(ParseDepth, AParseDeeperThanTheStackEndsCleanly) {
    // The main thread's stack, made 1 MB small: without the guard the
    // recursion runs into the end of the stack and the process is killed.
    ChildResult r = run_in_child([] {
        vok_trace_reset();
        struct rlimit rl;
        getrlimit(RLIMIT_STACK, &rl);
        rl.rlim_cur = 1 << 20;
        setrlimit(RLIMIT_STACK, &rl);
        dive(1L << 40);
    });
    EXPECT_EQ(r.out, "ERROR:parse too deep\n");
    EXPECT_EQ(r.status, 3);
}

TEST(ParseDepth, TheHostTellsTheSizeOfItsStack) {
    // A limit below the real stack is kept to.
    ChildResult r = run_in_child([] {
        vok_trace_reset();
        vok_set_stack_limit(256 << 10);
        dive(1L << 40);
    });
    EXPECT_EQ(r.out, "ERROR:parse too deep\n");
    EXPECT_EQ(r.status, 3);
}

// A thread with a stack of 64 MB, eight times the main thread's usual one,
// parses 100,000 levels (some 40 MB) to the end once it has said so.
void *deep_on_thread(void *) {
    vok_set_stack_limit(64u << 20);
    levels = 0;
    dive(100000);
    return nullptr;
}

TEST(ParseDepth, AThreadWithALargeStackParsesDeepInputs) {
    ChildResult r = run_in_child([] {
        vok_trace_reset();
        traceBegin(const_cast<str>("main"), nullptr, nullptr);  // an entry on the main stack first
        pthread_attr_t attr;
        pthread_attr_init(&attr);
        pthread_attr_setstacksize(&attr, 64u << 20);
        pthread_t t;
        pthread_create(&t, &attr, deep_on_thread, nullptr);
        pthread_join(t, nullptr);
        printf("%ld levels\n", levels);
    });
    EXPECT_EQ(r.out, "100000 levels\n");
    EXPECT_EQ(r.status, 0);
}

TEST(ParseDepth, AnUnlimitedStackParsesDeeperThanTheUsualEightMegabytes) {
    // 100,000 levels of a 400-byte frame need some 45 MB of stack.
    ChildResult r = run_in_child([] {
        vok_trace_reset();
        struct rlimit rl;
        getrlimit(RLIMIT_STACK, &rl);
        rl.rlim_cur = RLIM_INFINITY;
        if (rl.rlim_max != RLIM_INFINITY || setrlimit(RLIMIT_STACK, &rl) != 0) {
            printf("cannot raise the stack limit\n");
            return;
        }
        levels = 0;
        dive(100000);
        printf("%ld levels\n", levels);
    });
    if (r.out == "cannot raise the stack limit\n") GTEST_SKIP() << "the hard stack limit is set";
    EXPECT_EQ(r.out, "100000 levels\n");
    EXPECT_EQ(r.status, 0);
}

TEST(ParseDepth, AParseMayUseAllButAQuarterOfTheStackAndAtMostOneMegabyteIsKept) {
    EXPECT_EQ(vok_usable_stack(1 << 20), 3u << 18);
    EXPECT_EQ(vok_usable_stack(8u << 20), 7u << 20);
    EXPECT_EQ(vok_usable_stack(64u << 20), 63u << 20);
}

}  // namespace
