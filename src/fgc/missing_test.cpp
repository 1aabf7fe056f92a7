// The procedures that the generated text names but never writes: each
// grammar goes through the front end as the command runs it, and the list
// is compared with the names read off the generated text by hand.
#include <fgc.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "fgc_fixture.h"

namespace {

// The run of the command up to generation, then the missing procedures.
std::vector<std::string> missingFor(const std::string &grammar) {
    fgc_reset();
    read_grammar(grammar);
    capture_stdout([] {
        sym_check(table);
        sort_rules();
    });
    list *l = fgc_missing_procedures();
    std::vector<std::string> names;
    for (int i = 0; i < list_count(l); i++) {
        char *n = list_at(l, i);
        names.emplace_back(n);
        free(n);  // each name is a heap copy of its own
    }
    list_destroy(l);
    return names;
}

using Names = std::vector<std::string>;

TEST(MissingProcedures, NamedButUnwrittenProceduresInTableOrder) {
    struct Case {
        const char *grammar;
        Names want;
    } cases[] = {
        // The query text is the QUERY sql1 and the query q; both stand in
        // the dispatch.  spam is declared and never used.  ghost is an
        // undefined element; a_b too, and its underscore keeps it out of
        // the dispatch, but the rule calls it.
        {"%atom str word;\n%detector spam(word w);\n%query q select 1;\n%start doc;\n"
         "doc : word+ ghost a_b;\n",
         {"spamParse", "sql1Parse", "qParse", "ghostParse", "a_bParse"}},
        // A used detector gets an empty rule from the checks; atoms and
        // rule heads are written.
        {"%atom str word;\n%detector lang(word w);\ndoc : word lang;\n", {}},
        // A detector with a rule of its own is written by that rule.
        {"%atom str word;\n%detector d;\ndoc : d;\nd : word;\n", {}},
        // A whitebox procedure is written; its query text makes no sqlN
        // symbol (only a free-standing or %query text does).
        {"%atom str word;\n%detector box select word;\ndoc : word box;\n", {}},
        // Called three times, dispatched once, listed once.
        {"doc : ghost ghost;\npart : ghost;\n", {"ghostParse"}},
        // Only begin and end detectors: their names are out of the
        // dispatch and no rule calls them.
        {"%atom str word;\n%detector doc.begin;\n%detector doc.end;\ndoc : word;\n", {}},
    };
    for (const Case &c : cases) EXPECT_EQ(missingFor(c.grammar), c.want) << c.grammar;
}

TEST(MissingProcedures, NothingWhenNoDispatchIsWritten) {
    // No grammar read: no root, the file ends after the terminal procedures.
    fgc_reset();
    list *l = fgc_missing_procedures();
    EXPECT_EQ(list_count(l), 0);
    list_destroy(l);
    // Declarations without rules: generation stops before the dispatch.
    EXPECT_EQ(missingFor("%atom str word;\n%detector d;\n"), Names{});
}

}  // namespace
