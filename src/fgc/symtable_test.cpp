// The symbol table: newest-first lookups by name and by kind and name, the
// declaration operations with their messages, supertypes and the dump.
#include "symtable_index.h"

#include <fgc.h>

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "arena.h"
#include "fgc_reset.h"
#include "vok_support.h"
#include "test_support.h"

namespace {

str S(const char *s) { return const_cast<str>(s); }

class SymtableTest : public ::testing::Test {
protected:
    void SetUp() override { fgc_reset(); }
    void TearDown() override { fgc_reset(); }
};

// Reads position i straight from the list with list_at, so expectations that use it do not depend
// on the index the lookups under test keep.
symbol *at(symtable *t, int i) { return reinterpret_cast<symbol *>(list_at(t, i)); }

// A table of the given (kind, name) entries, oldest first.
symtable *table_of(std::initializer_list<std::pair<int, const char *>> entries) {
    // Built with new_list rather than new_symtable, so the table holds only the given entries and
    // none of the six type atoms; every value is null.
    symtable *t = new_list();
    for (auto &[kind, name] : entries) symtable_insert(t, new_sym(kind, S(name), nullptr));
    return t;
}

TEST_F(SymtableTest, FreshTableHoldsTheSixTypeAtomsInOrder) {
    new_symtable();
    ASSERT_NE(table, nullptr);
    // 100 is the capacity new_symtable asks of new_list_size; the count of entries is checked
    // separately.
    EXPECT_EQ(table->_size, 100);
    const char *expected[] = {"int", "flt", "oid", "lng", "bit", "str"};
    ASSERT_EQ(list_count(table), 6);
    for (int i = 0; i < 6; i++) {
        symbol *s = at(table, i);
        EXPECT_STREQ(s->_name, expected[i]);
        EXPECT_STREQ(s->_value, expected[i]);
        EXPECT_EQ(s->_token, ATOM);
    }
    // Position 5 is the last type atom, and "str" has no other entry, so the sole-entry path
    // answers here.
    EXPECT_EQ(symtable_find(table, S("str")), at(table, 5));
    EXPECT_EQ(symtable_match(table, ATOM, S("int")), at(table, 0));
    EXPECT_EQ(symtable_match(table, NONTERM, S("int")), nullptr);
    EXPECT_EQ(symtable_find(table, S("Int")), nullptr);  // names are case-sensitive
    // A null name returns null before any index is built or consulted.
    EXPECT_EQ(symtable_find(table, nullptr), nullptr);
}

TEST_F(SymtableTest, NewerEntryHidesOlderForFindButMatchReachesItByKind) {
    new_symtable();
    // sym_define puts the UNKNOWN "x" at position 6, just after the six atoms.
    sym_define(table, UNKNOWN, S("x"));
    symbol *unknown = symtable_find(table, S("x"));
    // decl_atom accepts the name because an UNKNOWN entry of it exists, and appends an ATOM entry
    // at position 7.
    std::string out = capture_stdout([] { decl_atom(table, S("x"), S("int")); });
    EXPECT_EQ(out, "");
    symbol *atom = symtable_find(table, S("x"));
    ASSERT_NE(atom, nullptr);
    EXPECT_EQ(atom->_token, ATOM);
    EXPECT_STREQ(atom->_value, "int");
    // symtable_find now gives the atom, but a lookup by kind still reaches the older UNKNOWN entry
    // beneath it.
    EXPECT_EQ(symtable_match(table, UNKNOWN, S("x")), unknown);

    // The UNKNOWN entry still allows a further declaration, which hides the
    // first atom in turn.
    out = capture_stdout([] { decl_atom(table, S("x"), S("str")); });
    EXPECT_EQ(out, "");
    EXPECT_STREQ(symtable_match(table, ATOM, S("x"))->_value, "str");
    // 9 = the 6 type atoms + the UNKNOWN "x" + the two atoms of "x".
    EXPECT_EQ(list_count(table), 9);
}

TEST_F(SymtableTest, SymDefineInsertsOnlyUnknownNamesAndNeverChangesAKind) {
    new_symtable();
    // sym_define inserts only when symtable_find finds nothing, so "int" keeps its one ATOM entry
    // and the count stays 6.
    sym_define(table, NONTERM, S("int"));
    EXPECT_EQ(list_count(table), 6);
    EXPECT_EQ(symtable_find(table, S("int"))->_token, ATOM);

    sym_define(table, UNKNOWN, S("doc"));
    // The second call finds the UNKNOWN "doc" and adds nothing, so the kind stays UNKNOWN and the
    // count goes from 6 to 7 only once.
    sym_define(table, NONTERM, S("doc"));
    EXPECT_EQ(list_count(table), 7);
    symbol *doc = symtable_find(table, S("doc"));
    EXPECT_EQ(doc->_token, UNKNOWN);
    EXPECT_STREQ(doc->_value, "");
}

TEST_F(SymtableTest, RefusedRedeclarationsReportDefinedTwiceAndLeaveTheTable) {
    new_symtable();
    sym_define(table, NONTERM, S("doc"));
    decl_detector(table, S("speech"), nullptr, S("(x) ;"));
    // Each case names a redeclaration that must be refused: decl_atom refuses unless an UNKNOWN
    // entry of the name exists, and decl_detector refuses unless a NONTERM or UNKNOWN entry
    // exists.
    struct Case {
        const char *what;
        std::function<void()> call;
        const char *name;
    } cases[] = {
        {"atom over a type atom", [] { decl_atom(table, S("int"), S("str")); }, "int"},
        {"atom over a rule head", [] { decl_atom(table, S("doc"), S("str")); }, "doc"},
        {"atom over a detector", [] { decl_atom(table, S("speech"), S("str")); }, "speech"},
        {"detector over an atom", [] { decl_detector(table, S("str"), nullptr, S(";")); }, "str"},
        {"detector over a detector",
         [] { decl_detector(table, S("speech"), nullptr, S(";")); }, "speech"},
    };
    // "speech" has only its DETECTOR entry (it had none before decl_detector), so a second
    // detector declaration of it is refused like the atoms.
    for (auto &c : cases) {
        int before = list_count(table);
        // The expected text is the "ERROR: " prefix, the quoted name and the "\n" suffix passed to
        // fgc_message.
        EXPECT_EQ(capture_stdout(c.call), "ERROR: '" + std::string(c.name) + "' defined twice\n")
            << c.what;
        // A refused call appends nothing, so the count taken before the call must still hold.
        EXPECT_EQ(list_count(table), before) << c.what;
    }
}

TEST_F(SymtableTest, DetectorMayTakeTheNameOfARuleHeadOrOfAnUnknownName) {
    new_symtable();
    sym_define(table, NONTERM, S("doc"));
    symbol *head = symtable_find(table, S("doc"));
    list *parms = new_list();
    char def[] = "(title);";
    EXPECT_EQ(capture_stdout([&] { decl_detector(table, S("doc"), parms, def); }), "");
    symbol *d = symtable_find(table, S("doc"));
    // The detector is a new entry appended after the rule head, not a change of the head, so find
    // now gives it.
    ASSERT_NE(d, head);
    EXPECT_EQ(d->_token, DETECTOR);
    EXPECT_EQ(d->_childs, parms);
    EXPECT_STREQ(d->_value, "(title);");
    // decl_detector stores copy_text(def), so the value reads the same but lies at another
    // address.
    EXPECT_NE(d->_value, def);  // a private copy
    // The hidden rule head is still reachable by its kind.
    EXPECT_EQ(symtable_match(table, NONTERM, S("doc")), head);

    sym_define(table, UNKNOWN, S("later"));
    EXPECT_EQ(capture_stdout([] { decl_detector(table, S("later"), nullptr, S(";")); }), "");
    EXPECT_EQ(symtable_find(table, S("later"))->_token, DETECTOR);
}

TEST_F(SymtableTest, WhiteboxConvertsTheNewestEntryAndSharesItsText) {
    new_symtable();
    sym_define(table, NONTERM, S("w"));
    decl_detector(table, S("w"), nullptr, S("x"));
    symbol *det = symtable_find(table, S("w"));
    struct QUERY *q = new_query(S("w"));
    char def[] = "select a;";
    // decl_whitebox retypes the newest entry of "w", here the detector, and tells the index
    // through symtable_retyped, since "w" has two entries whose positions are sorted by kind.
    decl_whitebox(table, S("w"), q, def);
    EXPECT_EQ(det->_token, WHITEBOX);
    EXPECT_EQ(reinterpret_cast<void *>(det->_childs), reinterpret_cast<void *>(q));
    // A non-null def is stored as given, not copied.
    EXPECT_EQ(det->_value, def);
    // The kind change is seen by lookups by kind made after it.
    EXPECT_EQ(symtable_match(table, WHITEBOX, S("w")), det);
    // After the re-sort no entry of "w" is listed as DETECTOR, so the old kind finds nothing.
    EXPECT_EQ(symtable_match(table, DETECTOR, S("w")), nullptr);
    EXPECT_EQ(symtable_match(table, NONTERM, S("w"))->_token, NONTERM);

    // When the detector declaration was refused, the older entry converts.
    capture_stdout([] { decl_detector(table, S("int"), nullptr, S(";")); });
    decl_whitebox(table, S("int"), q, def);
    EXPECT_EQ(at(table, 0)->_token, WHITEBOX);
    // "int" has a single entry, whose kind is read from the entry itself: once it is WHITEBOX, no
    // ATOM entry of "int" remains.
    EXPECT_EQ(symtable_match(table, ATOM, S("int")), nullptr);
}

TEST_F(SymtableTest, KindsAreReadLiveAfterTheEntryWasLookedUp) {
    new_symtable();
    sym_define(table, UNKNOWN, S("chapter"));
    symbol *c = symtable_match(table, UNKNOWN, S("chapter"));
    ASSERT_NE(c, nullptr);
    // No symtable_retyped call here: a name with one entry has no sorted positions, so the next
    // lookup reads the new kind from the entry.
    c->_token = NONTERM;  // what the parser does when it reads the rule head
    EXPECT_EQ(symtable_match(table, UNKNOWN, S("chapter")), nullptr);
    EXPECT_EQ(symtable_match(table, NONTERM, S("chapter")), c);
}

TEST_F(SymtableTest, AKindChangedUnderNewerEntriesOfTheNameIsFoundByKind) {
    new_symtable();
    sym_define(table, UNKNOWN, S("doc"));
    symbol *head = symtable_find(table, S("doc"));
    decl_atom(table, S("other"), S("int"));
    ASSERT_EQ(symtable_match(table, UNKNOWN, S("doc")), head);
    // At this point "doc" still has one entry, so retyping it only changes the entry; the call to
    // symtable_retyped returns early.
    head->_token = NONTERM;
    symtable_retyped(table, head);
    // Adding the detector makes "doc" a name with two entries; the older one is then sorted under
    // the kind it has now, NONTERM.
    decl_detector(table, S("doc"), nullptr, S("(x);"));
    symbol *det = symtable_find(table, S("doc"));
    ASSERT_NE(det, head);
    EXPECT_EQ(symtable_match(table, NONTERM, S("doc")), head);
    EXPECT_EQ(symtable_match(table, UNKNOWN, S("doc")), nullptr);
    EXPECT_EQ(symtable_match(table, DETECTOR, S("doc")), det);
}

TEST_F(SymtableTest, RedeclaringOneNameManyTimesStaysLinear) {
    // Every declaration asks for the rule-head entry of the name, which sits
    // under all the detector entries declared before it.
    new_symtable();
    // The rule head lands at position 6; each decl_detector below looks for "d" with find, then by
    // NONTERM and UNKNOWN.
    sym_define(table, NONTERM, S("d"));
    auto start = std::chrono::steady_clock::now();
    // The NONTERM head sits under every detector added so far; the index answers from the
    // positions kept per kind rather than walking past them, which keeps the loop linear.
    for (int i = 0; i < 100000; i++) decl_detector(table, S("d"), nullptr, S(";"));
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // 6 type atoms + 1 rule head + 100000 detectors, since a NONTERM entry lets every
    // redeclaration through.
    EXPECT_EQ(list_count(table), 6 + 1 + 100000);
    EXPECT_EQ(symtable_match(table, NONTERM, S("d")), at(table, 6));
    EXPECT_LT(seconds, 10.0);  // a newest-first scan per declaration takes minutes
}

TEST_F(SymtableTest, EntriesAppendedBehindTheTablesBackAreFound) {
    // Two tables with an "x" each of different kinds: each gets its own index keyed by the table's
    // address.
    symtable *a = table_of({{ATOM, "x"}});
    symtable *b = table_of({{NONTERM, "x"}});
    EXPECT_EQ(symtable_find(a, S("x"))->_token, ATOM);
    EXPECT_EQ(symtable_find(b, S("x"))->_token, NONTERM);

    symbol *y = new_sym(DETECTOR, S("x"), nullptr);
    // list_append bypasses symtable_insert; the next lookup in a indexes the new entry because the
    // list has grown past what was indexed.
    list_append(a, reinterpret_cast<str>(y));
    EXPECT_EQ(symtable_find(a, S("x")), y);
    EXPECT_EQ(symtable_match(a, ATOM, S("x")), at(a, 0));
    EXPECT_EQ(symtable_find(b, S("x"))->_token, NONTERM);
    // No entry of either table is named "y"; the variable's name plays no part.
    EXPECT_EQ(symtable_find(b, S("y")), nullptr);
}

TEST_F(SymtableTest, NewSymtableStartsAfreshWhileTheOldTableKeepsItsEntries) {
    new_symtable();
    decl_atom(table, S("title"), S("str"));
    symtable *old = table;
    // new_symtable drops the index of the old table and starts a list of six atoms; the old list
    // is left as it was.
    new_symtable();
    EXPECT_NE(table, old);
    EXPECT_EQ(symtable_find(table, S("title")), nullptr);
    EXPECT_EQ(list_count(table), 6);
    // Asked again, the old table is indexed afresh from its entries and still answers.
    EXPECT_STREQ(symtable_find(old, S("title"))->_value, "str");
}

TEST_F(SymtableTest, AnIndexedListThatIsDestroyedAndReplacedIsNotConfused) {
    symtable *t = table_of({{ATOM, "a"}, {ATOM, "b"}});
    ASSERT_NE(symtable_find(t, S("b")), nullptr);
    // After the list is destroyed its index stays under the old address.
    list_destroy(t);
    // A new list may well take the freed address.
    symtable *u = table_of({{NONTERM, "c"}, {NONTERM, "d"}, {NONTERM, "e"}});
    // If u reuses the address, its three entries do not start with the entry indexed at position
    // 0, so the index is rebuilt rather than answering "b" from the old one.
    EXPECT_EQ(symtable_find(u, S("b")), nullptr);
    EXPECT_EQ(symtable_find(u, S("c")), at(u, 0));
}

// The newest entry of the name (and kind), by reading the whole table from
// the newest entry: the meaning of both lookups.
symbol *newest_by_scan(symtable *t, const char *name, int kind) {
    // The reference both lookups must agree with: compares names by their characters, skips null
    // entries, and takes any kind when kind is negative.
    for (int i = list_count(t) - 1; i >= 0; i--) {
        symbol *s = at(t, i);
        if (s && std::string(s->_name) == name && (kind < 0 || s->_token == kind)) return s;
    }
    return nullptr;
}

// Random edits of the tables, each followed by lookups of random names in a
// random table, checked against newest_by_scan.  The entries are made by
// `make` with texts from `names`, and looked up with texts from `names`.
void check_lookups_under_edits(std::vector<symtable *> tables, const std::vector<const char *> &names,
                               symbol *(*make)(int kind, const char *name), int steps) {
    const int kinds[] = {UNKNOWN, NONTERM, ATOM, DETECTOR, WHITEBOX};
    // A fixed seed makes every run the same, so a reported step number reproduces.
    std::mt19937 rng(7);
    auto pick = [&](size_t n) { return static_cast<int>(rng() % n); };
    auto any_name = [&] { return names[static_cast<size_t>(pick(names.size()))]; };
    for (int step = 0; step < steps; step++) {
        symtable *t = tables[static_cast<size_t>(pick(tables.size()))];
        int n = list_count(t);
        // Out of eight equally likely picks: three append, one retypes, one deletes the front, one
        // prepends, one appends a null entry, one edits nothing.
        switch (pick(8)) {
        case 0: case 1: case 2:
            symtable_insert(t, make(kinds[pick(5)], any_name()));
            break;
        case 3:  // the parser or decl_whitebox changes a kind, and says so
            // The if skips the case where no entry comes back.
            if (symbol *s = at(t, n ? pick(n) : 0)) {
                s->_token = kinds[pick(5)];
                symtable_retyped(t, s);
            }
            break;
        case 4:
            // Deleting position 0 shifts every later position, so the index must notice that the
            // list no longer starts with the entry it indexed and rebuild.
            if (n) list_delete(t, 0);
            break;
        case 5:
            // A prepend also shifts positions and changes the entry at position 0.
            list_prepend(t, reinterpret_cast<str>(make(kinds[pick(5)], any_name())));
            break;
        case 6:
            list_append(t, nullptr);  // gaps are skipped
            break;
        default:
            break;
        }
        // The table looked up is picked anew, so it is often not the one just edited, and the
        // index last used changes between steps.
        t = tables[static_cast<size_t>(pick(tables.size()))];
        const char *name = any_name();
        // ASSERT stops the test at the first disagreement and names its step.
        ASSERT_EQ(symtable_find(t, S(name)), newest_by_scan(t, name, -1)) << "step " << step;
        int kind = kinds[pick(5)];
        ASSERT_EQ(symtable_match(t, kind, S(name)), newest_by_scan(t, name, kind)) << "step " << step;
    }
}

TEST_F(SymtableTest, LookupsAgreeWithANewestFirstScanUnderAnyEdits) {
    // One table, four short names, plain string literals as texts.
    check_lookups_under_edits({new_list()}, {"a", "b", "c", "d"},
                              [](int kind, const char *name) { return new_sym(kind, S(name), nullptr); }, 3000);
}

// The scanner's names keep a hint of where a table found them last.  Two
// tables share those hints, entries carry the scanner's texts or copies of
// the same characters, and a text may be asked for from its middle.
TEST_F(SymtableTest, LookupsOfScannedNamesAgreeWithANewestFirstScanAcrossTables) {
    const char *longer = vok_arena_name("eeeeeeeeeeee", 12);
    // Scanner texts, the same characters at other addresses and a text started in the middle of a
    // longer one: lookups must answer by characters whatever address a name arrives with.
    std::vector<const char *> names = {
        vok_arena_name("a", 1), vok_arena_name("bb", 2), longer, longer + 4,  // "eeeeeeee"
        "a", "eeeeeeee", vok_arena_name("a", 1),  // the same characters at other places
    };
    // Two tables share each scanner text's cell, so a cell may hold a place set by the other
    // table; seen_entries accepts it only when that place exists and its entry is the name asked.
    check_lookups_under_edits({new_list(), new_list()}, names,
                              [](int kind, const char *name) { return sym_with_texts(kind, S(name), S("")); }, 6000);
}

TEST_F(SymtableTest, TypeNamesFallBackToStr) {
    new_symtable();
    decl_atom(table, S("year"), S("int"));
    decl_atom(table, S("count"), S("integer"));
    sym_define(table, NONTERM, S("doc"));
    // An atom's value is its type, so "year" gives "int" and the type atom "flt" gives its own
    // name.
    EXPECT_STREQ(sym_type(table, S("year")), "int");
    EXPECT_STREQ(sym_type(table, S("flt")), "flt");
    // "doc" has no ATOM entry, so it falls back to "str" like a name with no entry at all.
    EXPECT_STREQ(sym_type(table, S("doc")), "str");
    EXPECT_STREQ(sym_type(table, S("nothing")), "str");

    // Only an atom whose value is exactly "integer" gives TYPE_INT; "int" and a missing name give
    // TYPE_STRING.
    EXPECT_STREQ(type_const(table, S("count")), "TYPE_INT");
    EXPECT_STREQ(type_const(table, S("year")), "TYPE_STRING");
    EXPECT_STREQ(type_const(table, S("int")), "TYPE_STRING");
    EXPECT_STREQ(type_const(table, S("nothing")), "TYPE_STRING");
}

TEST_F(SymtableTest, SubtypeLinksTheElementToTheNewestEntryOfAnAtomHead) {
    new_symtable();
    decl_atom(table, S("title"), S("str"));
    sym_define(table, UNKNOWN, S("a"));
    sym_define(table, UNKNOWN, S("b"));
    sym_define(table, NONTERM, S("doc"));

    // The parent is set only when the second name has an ATOM entry, and it is then the newest
    // entry of that name.
    symtable_subtype(table, S("a"), S("title"));
    EXPECT_EQ(symtable_find(table, S("a"))->_parent, symtable_find(table, S("title")));

    // A head that is no atom gives no supertype; neither does a missing head.
    symtable_subtype(table, S("b"), S("doc"));
    // A null supertype name returns before anything is looked up.
    symtable_subtype(table, S("b"), nullptr);
    EXPECT_EQ(symtable_find(table, S("b"))->_parent, nullptr);

    // The parent is the newest entry of the head's name, even when a newer
    // entry hides the atom.
    sym_define(table, UNKNOWN, S("c"));
    // This NONTERM "title" hides the atom from find while symtable_match still reaches the atom,
    // so the check passes but the parent taken is the newest entry.
    symtable_insert(table, new_sym(NONTERM, S("title"), nullptr));
    symtable_subtype(table, S("c"), S("title"));
    symbol *p = symtable_find(table, S("c"))->_parent;
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->_token, NONTERM);
}

TEST_F(SymtableTest, SubtypeOfAMissingNameIsAnInternalError) {
    new_symtable();
    // This message uses the prefix "ERROR:" without a space, unlike the defined-twice message.
    EXPECT_EQ(capture_stdout([] { symtable_subtype(table, S("ghost"), S("int")); }),
              "ERROR:internal subtype error\n");
}

TEST_F(SymtableTest, SuptypeIsTheTopAtomOfTheChain) {
    new_symtable();
    decl_atom(table, S("title"), S("str"));
    sym_define(table, UNKNOWN, S("b"));
    sym_define(table, UNKNOWN, S("a"));
    sym_define(table, NONTERM, S("doc"));
    symtable_find(table, S("b"))->_parent = symtable_find(table, S("title"));
    symtable_find(table, S("a"))->_parent = symtable_find(table, S("b"));

    EXPECT_STREQ(symtable_suptype(table, S("title")), "title");
    // "int" has no parent, so its chain is itself, and it is an atom.
    EXPECT_STREQ(symtable_suptype(table, S("int")), "int");
    EXPECT_STREQ(symtable_suptype(table, S("a")), "title");
    // The chain of "doc" ends at "doc", which is no atom, so there is no answer.
    EXPECT_EQ(symtable_suptype(table, S("doc")), nullptr);
    // An unknown name has no entry, so its chain is only the name itself, and no atom matches it.
    EXPECT_EQ(symtable_suptype(table, S("nowhere")), nullptr);

    // A chain whose top is no atom has no supertype.
    sym_define(table, UNKNOWN, S("e"));
    symtable_find(table, S("e"))->_parent = symtable_find(table, S("doc"));
    EXPECT_EQ(symtable_suptype(table, S("e")), nullptr);
}

TEST_F(SymtableTest, SuptypeTracesEachNameFromTheTopDownUnderDebug) {
    new_symtable();
    decl_atom(table, S("title"), S("str"));
    sym_define(table, UNKNOWN, S("b"));
    sym_define(table, UNKNOWN, S("a"));
    symtable_find(table, S("b"))->_parent = symtable_find(table, S("title"));
    symtable_find(table, S("a"))->_parent = symtable_find(table, S("b"));
    // Only bit 1 of debug turns the trace on.
    debug = 1;
    // The chain from "a" is a, b, title; it is printed reversed, each line naming the top.
    EXPECT_EQ(capture_stdout([] { symtable_suptype(table, S("a")); }),
              "supertype of title is title\n"
              "supertype of b is title\n"
              "supertype of a is title\n");
    debug = 2;
    // debug 2 leaves bit 1 clear, so nothing prints.
    EXPECT_EQ(capture_stdout([] { symtable_suptype(table, S("a")); }), "");
    debug = 3;
    // debug 3 has bit 1 set, yet "doc" has no atom top, so the function returns before printing.
    EXPECT_EQ(capture_stdout([] { symtable_suptype(table, S("doc")); }), "");
}

TEST_F(SymtableTest, SuptypeCycleEndsAtTheLastNameBeforeTheRepeat) {
    new_symtable();
    decl_atom(table, S("a"), S("str"));
    decl_atom(table, S("b"), S("str"));
    decl_atom(table, S("title"), S("str"));
    // a : b ;  b : a ;  title : title ;  with all three declared atoms
    symtable_subtype(table, S("b"), S("a"));
    symtable_subtype(table, S("a"), S("b"));
    symtable_subtype(table, S("title"), S("title"));
    // From "a" the chain goes a, b, then back to a, which was passed, so it stops at b, an atom.
    EXPECT_STREQ(symtable_suptype(table, S("a")), "b");
    EXPECT_STREQ(symtable_suptype(table, S("b")), "a");
    // A name that is its own parent stops at once, with itself as the top.
    EXPECT_STREQ(symtable_suptype(table, S("title")), "title");
    debug = 1;
    EXPECT_EQ(capture_stdout([] { symtable_suptype(table, S("a")); }),
              "supertype of b is b\n"
              "supertype of a is b\n");
}

TEST_F(SymtableTest, SuptypeFollowsAChainOfAnyLength) {
    new_symtable();
    decl_atom(table, S("top"), S("str"));
    symbol *above = symtable_find(table, S("top"));
    // Each new name's parent is the one made before it, down to "top": a chain of 200001 names.
    for (int i = 0; i < 200000; i++) {
        std::string n = "n" + std::to_string(i);
        sym_define(table, UNKNOWN, S(n.c_str()));
        symbol *s = symtable_find(table, S(n.c_str()));
        s->_parent = above;
        above = s;
    }
    // The chain is followed with a loop and a set of passed names, so its length does not deepen
    // the stack.
    EXPECT_STREQ(symtable_suptype(table, S("n199999")), "top");
}

TEST_F(SymtableTest, DebugListsEveryEntryFromTheOldest) {
    symtable *t = table_of({{UNKNOWN, "x"}, {NONTERM, "doc"}});
    symtable_insert(t, new_sym(ATOM, S("int"), S("int")));
    // The expected lines fix how sym_print shows each entry: an UNKNOWN with its token, a NONTERM
    // as its bare name, an ATOM as name and value.
    EXPECT_EQ(capture_stdout([&] { symtable_debug(t); }),
              "Symbol table:\n"
              "[0] x(token:0)\n"
              "[1] doc\n"
              "[2] int : int\n");
}

}  // namespace
