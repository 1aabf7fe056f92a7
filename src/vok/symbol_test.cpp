// Symbols: constructors, comparison, copies, checked access, iteration with
// a callback and alias names.
#include <vok.h>

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

#include "test_support.h"

namespace {

// Writes a symbol's name: the callback used to observe iteration order.
void put_name(FILE *o, symbol *s) { fputs(s ? s->_name : "~", o); }

// Builds ATOM symbols with null values, which new_sym turns into empty texts.
list *names(std::initializer_list<const char *> ns) {
    list *l = new_list();
    for (const char *n : ns) list_append_sym(l, new_sym(ATOM, const_cast<str>(n), nullptr));
    return l;
}

TEST(SymbolNew, FillsDefaultsAndCopiesItsStrings) {
    // A null name becomes "<nil>" and a null value becomes "", and every other field starts at
    // zero or null.
    symbol *s = new_sym(ATOM, nullptr, nullptr);
    EXPECT_STREQ(s->_name, "<nil>");
    EXPECT_STREQ(s->_value, "");
    EXPECT_EQ(s->_token, ATOM);
    EXPECT_EQ(s->_lbnd, 0);
    EXPECT_EQ(s->_hbnd, 0);
    EXPECT_EQ(s->_childs, nullptr);
    EXPECT_EQ(s->_parent, nullptr);
    EXPECT_EQ(s->_pivots, nullptr);
    EXPECT_EQ(s->_query, nullptr);

    char name[] = "year", value[] = "int";
    symbol *t = new_sym(ATOM, name, value);
    // The texts were copied into the symbol's own block, so editing the caller's arrays afterwards
    // changes nothing.
    name[0] = 'Y';
    value[0] = 'I';
    EXPECT_STREQ(t->_name, "year");
    EXPECT_STREQ(t->_value, "int");
}

TEST(SymbolNew, ListAndQueryFormsShareWhatTheyAreGiven) {
    list *l = new_list();
    // The list form stores the given list pointer itself, and its value is empty.
    symbol *s = new_sym_list(NONTERM, const_cast<str>("a"), l);
    EXPECT_EQ(s->_childs, l);
    EXPECT_STREQ(s->_value, "");
    EXPECT_EQ(s->_token, NONTERM);

    int record = 0;
    // The query form stores the given pointer as it is, only cast, and leaves the child list null.
    symbol *q = new_sym_query(QUERY, const_cast<str>("q"), &record);
    EXPECT_EQ(static_cast<void *>(q->_query), &record);
    EXPECT_EQ(q->_childs, nullptr);
    EXPECT_STREQ(q->_value, "");
}

TEST(SymbolNew, OperationHoldsBothOperandsEvenANullOne) {
    symbol *x = new_sym(ATOM, const_cast<str>("x"), nullptr);
    // new_operation appends both operands, null or not. The child list therefore has two entries,
    // and symbolAt returns the null one because it checks only the index.
    symbol *op = new_operation(const_cast<str>("!"), x, nullptr);
    EXPECT_EQ(op->_token, OPERATOR);
    EXPECT_STREQ(op->_name, "!");
    ASSERT_NE(op->_childs, nullptr);
    ASSERT_EQ(list_count(op->_childs), 2);
    EXPECT_EQ(symbolAt(op->_childs, 0), x);
    EXPECT_EQ(symbolAt(op->_childs, 1), nullptr);
}

TEST(SymbolSetters, SetChildListAndParent) {
    symbol *s = new_sym(NONTERM, const_cast<str>("a"), nullptr);
    symbol *p = new_sym(GRAMMAR, const_cast<str>("grammar"), nullptr);
    list *l = new_list();
    setSymbolList(s, l);
    setSymbolParent(s, p);
    EXPECT_EQ(s->_childs, l);
    EXPECT_EQ(s->_parent, p);
}

TEST(SymbolCompare, KindThenName) {
    symbol *a1 = new_sym(ATOM, const_cast<str>("a"), const_cast<str>("int"));
    symbol *a2 = new_sym(ATOM, const_cast<str>("a"), const_cast<str>("str"));
    symbol *na = new_sym(NONTERM, const_cast<str>("a"), nullptr);
    symbol *b = new_sym(ATOM, const_cast<str>("b"), nullptr);
    // a1 and a2 differ only in value, so they compare equal. A kind mismatch gives -2 before names
    // are looked at, and a null on either side gives -3.
    EXPECT_EQ(sym_compare(a1, a2), 0);
    EXPECT_EQ(sym_compare(a1, na), -2);
    EXPECT_EQ(sym_compare(nullptr, a1), -3);
    EXPECT_EQ(sym_compare(a1, nullptr), -3);
    // For the same kind, the result is strcmp of the names, so "a" sorts before "b".
    EXPECT_LT(sym_compare(a1, b), 0);
    EXPECT_GT(sym_compare(b, a1), 0);
}

TEST(SymbolDup, CopiesEveryFieldShallowly) {
    symbol *p = new_sym(GRAMMAR, const_cast<str>("grammar"), nullptr);
    symbol *s = new_sym_list(NONTERM, const_cast<str>("a"), new_list());
    s->_lbnd = 1;
    s->_hbnd = 25;
    s->_parent = p;
    s->_pivots = new_list();
    // sym_dup copies the record field by field into a new record. The copy shares the name and
    // value texts, child list, parent and pivots with the original.
    symbol *d = sym_dup(s);
    ASSERT_NE(d, s);
    EXPECT_EQ(d->_name, s->_name);
    EXPECT_EQ(d->_value, s->_value);
    EXPECT_EQ(d->_lbnd, 1);
    EXPECT_EQ(d->_hbnd, 25);
    EXPECT_EQ(d->_childs, s->_childs);
    EXPECT_EQ(d->_parent, p);
    EXPECT_EQ(d->_token, NONTERM);
    EXPECT_EQ(d->_pivots, s->_pivots);
    EXPECT_EQ(d->_query, nullptr);
}

TEST(SymbolAt, ReturnsElementsInOrder) {
    list *l = names({"a", "b"});
    // Prepending puts "z" at index 0 and moves "b" to index 2.
    list_prepend_sym(l, new_sym(ATOM, const_cast<str>("z"), nullptr));
    EXPECT_STREQ(symbolAt(l, 0)->_name, "z");
    EXPECT_STREQ(symbolAt(l, 2)->_name, "b");
}

TEST(SymbolAt, MisuseEndsTheProcessWithStatus255AndAMessage) {
    struct Case {
        const char *what;
        std::function<void()> call;
        const char *out;
    } cases[] = {
        {"null list", [] { symbolAt(nullptr, 0); }, "FATAL:access of non-list\n"},
        {"past the end", [] { list *l = names({"a", "b"}); symbolAt(l, list_count(l)); },
         "FATAL:bound error on list \n"},
        {"negative", [] { symbolAt(names({"a"}), -1); }, "FATAL:bound error on list \n"},
    };
    // Each misuse runs in a child process, because the failure ends the process with status 255
    // after printing a FATAL message. A negative index fails the same bound check as one past the
    // end.
    for (auto &c : cases) {
        ChildResult r = run_in_child(c.call);
        EXPECT_EQ(r.status, 255) << c.what;
        EXPECT_EQ(r.out, c.out) << c.what;
    }
}

TEST(GenList, CallsInOrderWithSeparatorsBetween) {
    list *abc = names({"a", "b", "c"});
    list *a = names({"a"});
    list *none = new_list();
    gen_func f = put_name;
    str comma = const_cast<str>(",");
    // The separator is written only between elements, so a single element or an empty list gives
    // no separator.
    EXPECT_EQ(capture_stream([&](FILE *o) { gen_list(abc, o, f, comma); }), "a,b,c");
    EXPECT_EQ(capture_stream([&](FILE *o) { gen_list(a, o, f, comma); }), "a");
    EXPECT_EQ(capture_stream([&](FILE *o) { gen_list(none, o, f, comma); }), "");
    EXPECT_EQ(capture_stream([&](FILE *o) { gen_list(nullptr, o, f, comma); }), "");
    EXPECT_EQ(capture_stream([&](FILE *o) { gen_list(abc, o, f, nullptr); }), "abc");
    // Without a callback the separators are still written.
    EXPECT_EQ(capture_stream([&](FILE *o) { gen_list(abc, o, nullptr, comma); }), ",,");
    // A null element reaches the callback like any other.
    list *gap = names({"a"});
    list_append_sym(gap, nullptr);
    // put_name writes "~" for the null element.
    EXPECT_EQ(capture_stream([&](FILE *o) { gen_list(gap, o, f, comma); }), "a,~");
}

TEST(GenList, InverseCallsFromLastToFirstWithoutSeparator) {
    list *abc = names({"a", "b", "c"});
    // Elements are visited from last to first with no separator, and a null list writes nothing.
    EXPECT_EQ(capture_stream([&](FILE *o) { gen_list_inverse(abc, o, put_name); }), "cba");
    EXPECT_EQ(capture_stream([&](FILE *o) { gen_list_inverse(nullptr, o, put_name); }), "");
}

TEST(Alias, JoinsWithUnderscoreAndNilForMissingParts) {
    struct Case { const char *hd, *tail, *want; } cases[] = {
        {"int", "count", "int_count"},
        {nullptr, "x", "nil_x"},
        {"x", nullptr, "x_nil"},
        {"doc", "begin", "doc_begin"},
    };
    // A missing head or tail becomes "nil", and an underscore always joins the two parts.
    for (auto c : cases)
        EXPECT_STREQ(nameAlias(const_cast<str>(c.hd), const_cast<str>(c.tail)), c.want);
}

TEST(Alias, LongNamesAreKeptWhole) {
    std::string hd(1500, 'h'), tail(600, 't');
    // The name is built in a std::string, so 1500 + 1 + 600 = 2101 characters come back whole.
    std::string got = nameAlias(hd.data(), tail.data());
    EXPECT_EQ(got, hd + "_" + tail);
}

TEST(Alias, AnyUnderscoreMakesAnAlias) {
    // Any underscore counts, even a lone one, and the empty string has none.
    EXPECT_EQ(isAlias(const_cast<str>("int_count")), 1);
    EXPECT_EQ(isAlias(const_cast<str>("my_rule")), 1);
    EXPECT_EQ(isAlias(const_cast<str>("_")), 1);
    EXPECT_EQ(isAlias(const_cast<str>("count")), 0);
    EXPECT_EQ(isAlias(const_cast<str>("")), 0);
}

}  // namespace

// Out of memory ends the process with one clear message and status 4,
// before anything is written through a missing record.
TEST(SymbolMemory, SymbolsBeyondTheMemoryThereIsEndTheRunCleanly) {
#if defined(__SANITIZE_ADDRESS__)
    // The test is skipped under the address sanitizer, whose allocator would not fail under this
    // limit.
    GTEST_SKIP() << "the sanitizer's allocator reserves its address space up front: "
                    "a limit on it makes no small allocation fail";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "the sanitizer's allocator reserves its address space up front: "
                    "a limit on it makes no small allocation fail";
#endif
#endif
    ChildResult r = run_in_child([] {
        // Standard error is redirected to standard output so the captured output includes the
        // out-of-memory message.
        dup2(1, 2);  // the message goes to the standard error
        // 16 << 20 is 16777216 bytes, a 16 MiB cap on the child's memory.
        limit_memory(16 << 20);
        // Each symbol takes at least sizeof(symbol) plus four text bytes, so 100000000 of them
        // pass the cap long before the loop ends. The expected result is the FATAL message and
        // exit status 4.
        for (long i = 0; i < 100000000L; i++) new_sym(ATOM, const_cast<str>("a"), const_cast<str>("v"));
    });
    EXPECT_EQ(r.out, "FATAL: out of memory\n");
    EXPECT_EQ(r.status, 4);
}
