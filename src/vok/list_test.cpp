// Lists: capacities and growth, order of elements, the tolerant accessor,
// deletion, copies and the fatal misuse errors.
#include <vok.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <unistd.h>
#include <vector>

#include "test_support.h"

namespace {

// Distinct element pointers: the list never looks inside them.
char items[200];
// Each call returns a distinct address inside items, so i must stay below 200; every caller keeps
// to that, with filled(n) up to 100 and values reduced modulo 200.
str item(int i) { return &items[i]; }

// Builds a list of item(0) to item(n-1) by appends only, so its reported capacity follows the
// append rule: 25 up to 25 elements, then doubled each time it is full.
list *filled(int n) {
    list *l = new_list();
    for (int i = 0; i < n; i++) list_append(l, item(i));
    return l;
}

// The ASSERT leaves only this helper on a count mismatch, not the calling test; the slot message
// uses i - 1 because i was already advanced by the post-increment.
void expect_items(list *l, std::initializer_list<int> want) {
    ASSERT_EQ(list_count(l), static_cast<int>(want.size()));
    int i = 0;
    for (int w : want) EXPECT_EQ(list_at(l, i++), item(w)) << "slot " << i - 1;
}

// Any request below 25 is raised to 25, including a negative one; larger requests are kept as
// given.
TEST(ListCapacity, NewListsHoldAtLeast25Slots) {
    struct Case { int asked, size; } cases[] = {{3, 25}, {-4, 25}, {25, 25}, {100, 100}};
    for (auto c : cases) {
        list *l = new_list_size(c.asked);
        EXPECT_EQ(l->_size, c.size) << "asked " << c.asked;
        EXPECT_EQ(l->_next, 0);
        list_destroy(l);
    }
    list *l = new_list();
    EXPECT_EQ(l->_size, 25);
    EXPECT_EQ(isEmpty(l), 1);
    list_destroy(l);
}

// The 26th append finds _next 25 >= _size 25 and doubles it to 50; the loop's last append, the
// 51st element, finds 50 >= 50 and doubles it again to 100.
TEST(ListCapacity, AppendDoublesAFullArrayAndKeepsOrder) {
    list *l = filled(25);
    EXPECT_EQ(l->_size, 25);
    list_append(l, item(25));
    EXPECT_EQ(l->_size, 50);
    for (int i = 26; i < 51; i++) list_append(l, item(i));
    EXPECT_EQ(l->_size, 100);
    ASSERT_EQ(list_count(l), 51);
    EXPECT_EQ(isEmpty(l), 0);
    for (int i = 0; i < 51; i++) EXPECT_EQ(list_at(l, i), item(i));
    list_destroy(l);
}

// With only two elements the list keeps its own array, so the prepend moves both elements up one
// slot; 3 elements fit in a reported 25, so _size stays.
TEST(ListPrepend, ShiftsElementsUpWhenThereIsRoom) {
    list *l = filled(2);
    list_prepend(l, item(9));
    expect_items(l, {9, 0, 1});
    EXPECT_EQ(l->_size, 25);
    list_destroy(l);
}

// A detector may put many tokens at the front of a pool one by one: each
// prepend must not move the elements already there.  Quadratic moving would
// make the prepends thousands of times slower than the appends.
TEST(ListPrepend, ManyPrependsCostAboutAsMuchAsAppends) {
    // Prepends put the elements in reverse order, so slot i must hold item((n - 1 - i) % 200); the
    // 0.05 s added to the bound absorbs the coarse resolution of std::clock when the appends take
    // almost no time.
    const int n = 200000;
    auto cpu_of = [&](bool front) {
        list *l = new_list();
        std::clock_t t0 = std::clock();
        for (int i = 0; i < n; i++) {
            if (front) list_prepend(l, item(i % 200));
            else list_append(l, item(i % 200));
        }
        double t = static_cast<double>(std::clock() - t0) / CLOCKS_PER_SEC;
        EXPECT_EQ(list_count(l), n);
        for (int i = 0; i < n; i++)
            if (list_at(l, i) != item((front ? n - 1 - i : i) % 200)) {
                // Reports only the first wrong slot instead of up to 200,000 failures.
                ADD_FAILURE() << "slot " << i;
                break;
            }
        list_destroy(l);
        return t;
    };
    double appends = cpu_of(false), prepends = cpu_of(true);
    EXPECT_LT(prepends, 20 * appends + 0.05);
}

// A prepend to a full list sets the reported capacity to _next + 25: 25 elements give 50, and
// below, 50 elements give 75.
TEST(ListPrepend, FullArrayGrowsByCountPlus25InTheSameHeader) {
    list *l = filled(25);
    list_prepend(l, item(99));
    EXPECT_EQ(l->_size, 50);
    ASSERT_EQ(list_count(l), 26);
    EXPECT_EQ(list_at(l, 0), item(99));
    for (int i = 0; i < 25; i++) EXPECT_EQ(list_at(l, i + 1), item(i));
    list_destroy(l);

    // 50 elements in 50 slots: 75 slots, not a doubling.
    l = filled(50);
    ASSERT_EQ(l->_size, 50);
    list_prepend(l, item(99));
    EXPECT_EQ(l->_size, 75);
    EXPECT_EQ(list_at(l, 0), item(99));
    EXPECT_EQ(list_at(l, 50), item(49));
    list_destroy(l);
}

// The copy reports _next + 5 when that reaches 25 (30 gives 35) and 25 otherwise (2 gives 7,
// raised to 25); deleting the copy's front moves only the copy's start within the shared slots.
TEST(ListCopy, CapacityIsCountPlus5AndElementsAreShared) {
    list *l = filled(30);
    list *c = list_copy(l);
    EXPECT_EQ(c->_size, 35);
    EXPECT_NE(c, l);
    ASSERT_EQ(list_count(c), 30);
    for (int i = 0; i < 30; i++) EXPECT_EQ(list_at(c, i), item(i));
    list_delete(c, 0);
    EXPECT_EQ(list_count(l), 30) << "the original is a separate list";
    EXPECT_EQ(list_at(l, 0), item(0));
    list_destroy(c);
    list_destroy(l);

    l = filled(2);
    c = list_copy(l);
    EXPECT_EQ(c->_size, 25);
    expect_items(c, {0, 1});
    list_destroy(c);
    list_destroy(l);
}

// A copy of an empty list holds no slots until it is given an element;
// it then grows like any list, and so do its own copies.
TEST(ListCopy, ACopyOfAnEmptyListFillsLikeANewOne) {
    // A copy of an empty list reads as empty and its own copy is empty too; deleting from an empty
    // list does nothing, and the later appends and prepends must each give that list slots of its
    // own.
    list *e = new_list();
    list *c = list_copy(e);
    EXPECT_EQ(c->_size, 25);
    EXPECT_EQ(list_count(c), 0);
    EXPECT_EQ(list_at(c, 0), nullptr);
    list *cc = list_copy(c);
    list_delete(cc, 0);
    EXPECT_EQ(list_count(cc), 0);
    for (int i = 1; i <= 30; i++) list_append(c, item(i));
    list_prepend(c, item(0));
    list_prepend(cc, item(40));
    list_append(cc, item(41));
    EXPECT_EQ(list_count(c), 31);
    for (int i = 0; i <= 30; i++) EXPECT_EQ(list_at(c, i), item(i));
    expect_items(cc, {40, 41});
    EXPECT_EQ(list_count(e), 0);
    list_destroy(cc);
    list_destroy(c);
    // Destroys a copy that never got an element, whose shared empty slots must not be freed.
    list_destroy(list_copy(e));
    list_destroy(e);
}

// Copies share their slots until one of them changes: every change through
// one list, in any order, leaves every other list as it was.  Each list is
// checked against a plain model after every step.
TEST(ListCopy, CopiesStayIndependentUnderEveryChange) {
    // Random mixes of every change, replayed from a fixed seed so that a failure names a
    // reproducible seed and step; starting lengths of 0 to 39 cover lists below and above the
    // shift limit of 16 and the capacity of 25.
    enum Op { kAppend, kPrepend, kDeleteFront, kDeleteMiddle, kDeleteLast, kCopy };
    const int kLists = 4;
    for (unsigned seed = 1; seed <= 60; seed++) {
        std::vector<list *> ls;
        std::vector<std::vector<int>> model;
        ls.push_back(filled(seed % 40));
        model.emplace_back();
        for (unsigned i = 0; i < seed % 40; i++) model[0].push_back(static_cast<int>(i));
        unsigned r = seed;
        for (int step = 0; step < 300; step++) {
            // A linear congruential step; different bit ranges of r choose the list, the value and
            // the operation.
            r = r * 1103515245u + 12345u;
            size_t k = (r >> 8) % ls.size();
            list *l = ls[k];
            std::vector<int> &m = model[k];
            int v = static_cast<int>((r >> 16) % 200);
            switch (static_cast<Op>((r >> 4) % 6)) {
            case kAppend: list_append(l, item(v)); m.push_back(v); break;
            case kPrepend: list_prepend(l, item(v)); m.insert(m.begin(), v); break;
            case kDeleteFront:
                // Runs even on an empty list to check that deleting past the end changes nothing;
                // the model is guarded instead.
                list_delete(l, 0);
                if (!m.empty()) m.erase(m.begin());
                break;
            case kDeleteMiddle:
                if (m.size() > 2) { list_delete(l, 1); m.erase(m.begin() + 1); }
                break;
            case kDeleteLast:
                if (!m.empty()) { list_delete(l, list_count(l) - 1); m.pop_back(); }
                break;
            // At most four lists, so copies of copies share slots with several others at once.
            case kCopy:
                if (ls.size() < kLists) { ls.push_back(list_copy(l)); model.push_back(m); }
                break;
            }
            for (size_t i = 0; i < ls.size(); i++) {
                ASSERT_EQ(list_count(ls[i]), static_cast<int>(model[i].size())) << "seed " << seed << " step " << step;
                for (size_t e = 0; e < model[i].size(); e++)
                    ASSERT_EQ(list_at(ls[i], static_cast<int>(e)), item(model[i][e]))
                        << "seed " << seed << " step " << step << " list " << i << " slot " << e;
            }
        }
        for (list *l : ls) list_destroy(l);
    }
}

// The pool of a generated parser: a rule works on a copy, takes tokens off
// its front and hands it back by copying the header; the caller's pool and
// the copy then go on apart.
TEST(ListCopy, AHeaderCopyOfACopiedListGoesOnApart) {
    // Mirrors a rule returning its work list through the caller's header: pool and work then see
    // the same slots, and only the written range kept by the store keeps one from overwriting what
    // the other appends.
    list *pool = filled(30);
    list *saved = list_copy(pool);
    list *work = list_copy(pool);
    list_delete(work, 0);
    list_delete(work, 0);
    *pool = *work;  // *tks = *_c
    list_append(pool, item(100));
    list_append(work, item(101));
    list_prepend(work, item(102));
    list_prepend(pool, item(103));
    ASSERT_EQ(list_count(pool), 30);
    EXPECT_EQ(list_at(pool, 0), item(103));
    EXPECT_EQ(list_at(pool, 1), item(2));
    EXPECT_EQ(list_at(pool, 29), item(100));
    ASSERT_EQ(list_count(work), 30);
    EXPECT_EQ(list_at(work, 0), item(102));
    EXPECT_EQ(list_at(work, 29), item(101));
    ASSERT_EQ(list_count(saved), 30);
    for (int i = 0; i < 30; i++) EXPECT_EQ(list_at(saved, i), item(i));
    list_destroy(saved);
    list_destroy(work);
    list_destroy(pool);
}

// On a copied list the 60 front deletions only move the start, so the copy still sees all 100
// elements; the later prepend cannot write below the shared range and copies the 40 remaining
// elements first.
TEST(ListDelete, TakingTheFrontOfALongListKeepsTheRestInOrder) {
    list *l = filled(100);
    list *c = list_copy(l);
    for (int i = 0; i < 60; i++) list_delete(l, 0);
    ASSERT_EQ(list_count(l), 40);
    for (int i = 0; i < 40; i++) EXPECT_EQ(list_at(l, i), item(60 + i));
    list_prepend(l, item(7));
    list_append(l, item(8));
    EXPECT_EQ(list_at(l, 0), item(7));
    EXPECT_EQ(list_at(l, 41), item(8));
    ASSERT_EQ(list_count(c), 100);
    for (int i = 0; i < 100; i++) EXPECT_EQ(list_at(c, i), item(i));
    list_destroy(c);
    list_destroy(l);
}

TEST(ListAt, BadIndexOrMissingListGivesNull) {
    list *l = filled(3);
    EXPECT_EQ(list_at(l, -1), nullptr);
    EXPECT_EQ(list_at(l, 3), nullptr);
    EXPECT_EQ(list_at(nullptr, 0), nullptr);
    EXPECT_EQ(list_at(l, 2), item(2));
    list_destroy(l);
}

// A short list with no copy shifts later elements down and nulls the freed slot; reading _l[2]
// directly is valid because an own array has at least 3 slots.
TEST(ListDelete, MovesLaterElementsDownAndClearsTheFreedSlot) {
    list *l = filled(3);
    list_delete(l, 0);
    expect_items(l, {1, 2});
    EXPECT_EQ(l->_l[2], nullptr);

    list_append(l, item(3));
    list_delete(l, 1);
    expect_items(l, {1, 3});
    EXPECT_EQ(l->_l[2], nullptr);
    list_destroy(l);

    list *e = new_list();
    list_delete(e, 0);
    EXPECT_EQ(list_count(e), 0);
    list_destroy(e);
}

// The 26th element doubles the reported capacity from 25 to 50, as appends would.
TEST(ListConcat, AppendsAllOfTheSecondListWhichStaysUnchanged) {
    list *l = filled(20);
    list *m = new_list();
    for (int i = 20; i < 30; i++) list_append(m, item(i));
    list_concat(l, m);
    ASSERT_EQ(list_count(l), 30);
    EXPECT_EQ(l->_size, 50);
    for (int i = 0; i < 30; i++) EXPECT_EQ(list_at(l, i), item(i));
    ASSERT_EQ(list_count(m), 10);
    EXPECT_EQ(list_at(m, 0), item(20));
    list_destroy(m);
    list_destroy(l);
}

// A list holds element pointers only, so destroying it leaves the text to its owner.
TEST(ListDestroy, LeavesTheElementsToTheirOtherHolders) {
    char *text = strdup("kept");
    list *l = new_list();
    list_append(l, text);
    list_destroy(l);
    EXPECT_STREQ(text, "kept");
    free(text);
}

// The caller's message must bring its own newline.
TEST(ListFatal, PrintsTheMessageAfterFatalWithoutANewlineOfItsOwn) {
    EXPECT_EQ(capture_stdout([] { list_fatal(const_cast<str>("oops")); }), "FATAL:oops");
}

// The runtime's exit status of -1 is seen by the parent as 255; each case runs in a child so the
// fatal exit does not end this program.
TEST(ListFatal, MisuseEndsTheProcessWithStatus255AndAMessage) {
    // A list with a reported capacity of 0, which list_resize treats as misuse when an append
    // finds it full.
    static list empty_array = {nullptr, 0, 0};
    struct Case {
        const char *what;
        std::function<void()> call;
        const char *out;
    } cases[] = {
        {"append", [] { list_append(nullptr, item(0)); }, "FATAL: add to non-existing list\n"},
        {"prepend", [] { list_prepend(nullptr, item(0)); }, "FATAL: prepend to non-existing list\n"},
        {"copy", [] { list_copy(nullptr); }, "FATAL: copy of non-existing list\n"},
        {"destroy", [] { list_destroy(nullptr); }, "FATAL: free of non-existing list\n"},
        {"resize", [] { list_append(&empty_array, item(0)); }, "FATAL:list_resize\n"},
    };
    for (auto &c : cases) {
        ChildResult r = run_in_child(c.call);
        EXPECT_EQ(r.status, 255) << c.what;
        EXPECT_EQ(r.out, c.out) << c.what;
    }
}

}  // namespace
