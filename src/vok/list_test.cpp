// Lists: capacities and growth, order of elements, the tolerant accessor,
// deletion, copies and the fatal misuse errors.
#include <vok.h>

#include <gtest/gtest.h>

#include "test_support.h"

namespace {

// Distinct element pointers: the list never looks inside them.
char items[200];
str item(int i) { return &items[i]; }

list *filled(int n) {
    list *l = new_list();
    for (int i = 0; i < n; i++) list_append(l, item(i));
    return l;
}

void expect_items(list *l, std::initializer_list<int> want) {
    ASSERT_EQ(list_count(l), static_cast<int>(want.size()));
    int i = 0;
    for (int w : want) EXPECT_EQ(list_at(l, i++), item(w)) << "slot " << i - 1;
}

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

TEST(ListPrepend, ShiftsElementsUpWhenThereIsRoom) {
    list *l = filled(2);
    list_prepend(l, item(9));
    expect_items(l, {9, 0, 1});
    EXPECT_EQ(l->_size, 25);
    list_destroy(l);
}

TEST(ListPrepend, FullArrayGrowsByCountPlus25InTheSameHeader) {
    list *l = filled(25);
    str *old_slots = l->_l;
    list_prepend(l, item(99));
    EXPECT_EQ(l->_size, 50);
    EXPECT_NE(l->_l, old_slots);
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

TEST(ListCopy, CapacityIsCountPlus5AndElementsAreShared) {
    list *l = filled(30);
    list *c = list_copy(l);
    EXPECT_EQ(c->_size, 35);
    EXPECT_NE(c, l);
    EXPECT_NE(c->_l, l->_l);
    ASSERT_EQ(list_count(c), 30);
    for (int i = 0; i < 30; i++) EXPECT_EQ(list_at(c, i), item(i));
    list_delete(c, 0);
    EXPECT_EQ(list_count(l), 30) << "the original is a separate list";
    list_destroy(c);
    list_destroy(l);

    l = filled(2);
    c = list_copy(l);
    EXPECT_EQ(c->_size, 25);
    expect_items(c, {0, 1});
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

TEST(ListDestroy, LeavesTheElementsToTheirOtherHolders) {
    char *text = strdup("kept");
    list *l = new_list();
    list_append(l, text);
    list_destroy(l);
    EXPECT_STREQ(text, "kept");
    free(text);
}

TEST(ListFatal, PrintsTheMessageAfterFatalWithoutANewlineOfItsOwn) {
    EXPECT_EQ(capture_stdout([] { list_fatal(const_cast<str>("oops")); }), "FATAL:oops");
}

TEST(ListFatal, MisuseEndsTheProcessWithStatus255AndAMessage) {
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
