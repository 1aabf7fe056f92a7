// No input crashes or hangs the compiler: empty, binary, truncated, garbled,
// deeply nested and very large grammars run through the fgc binary.  Every
// run must end on its own (a timeout kills a hung one), write nothing on the
// standard error (a sanitizer report would land there), and end in one of
// the documented ways: status 0; status 1 after "Input string too long,
// limit 100000\n" (a token over 100,000 characters); or status 255 after the
// list module's fatal message (a grammar that has no rule at all).  Where
// the answer is known, the output is checked exactly.
//
// Large inputs are made at run time, never stored.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "test_support.h"

namespace {

namespace fs = std::filesystem;

// Longest time one run of the compiler may take before it counts as hung.
// Generous, since the sanitizer build is several times slower.
constexpr int kTimeoutSeconds = 60;

const std::string kTooLong = "Input string too long, limit 100000\n";
const std::string kNoRules = "FATAL:access of non-list\n";
// The last lines of every generated file.
const std::string kFileEnd = "\tif(fnd) generateKel(stdout,pt);\n\telse *tokenPool = _given;\n}\n";

std::string repeat(const std::string &s, size_t n) {
    std::string r;
    r.reserve(s.size() * n);
    for (size_t i = 0; i < n; i++) r += s;
    return r;
}

bool ends_with(const std::string &s, const std::string &end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

bool starts_with(const std::string &s, const std::string &start) {
    return s.compare(0, start.size(), start) == 0;
}

size_t occurrences(const std::string &s, const std::string &what) {
    size_t n = 0;
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + what.size())) n++;
    return n;
}

// The first bytes of a text, for failure messages.
std::string head(const std::string &s) { return s.substr(0, 300); }

// Runs fgc with `flags` on a grammar file holding `text`.
RunResult fgc(const std::string &text, const std::string &flags = "") {
    char dir[] = "/tmp/fgc_robustXXXXXX";
    std::string d = mkdtemp(dir);
    std::string file = d + "/in.fg";
    {
        std::ofstream f(file, std::ios::binary);
        f.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    RunResult r = run_program("timeout -s KILL " + std::to_string(kTimeoutSeconds) + " " FGC_BINARY,
                              flags + " -g " + file);
    fs::remove_all(d);
    return r;
}

// Runs fgc with `flags` reading the grammar from its standard input.
RunResult fgc_stdin(const std::string &text, const std::string &flags = "") {
    return run_program("timeout -s KILL " + std::to_string(kTimeoutSeconds) + " " FGC_BINARY, flags, text);
}

// The run ended in one of the documented ways.
::testing::AssertionResult ended_cleanly(const RunResult &r) {
    if (r.status == 128 + 9) return ::testing::AssertionFailure() << "killed after " << kTimeoutSeconds << " s (hung?)";
    if (!r.err.empty()) return ::testing::AssertionFailure() << "standard error: " << head(r.err);
    if (r.status == 0) return ::testing::AssertionSuccess();
    if (r.status == 1 && ends_with(r.out, kTooLong)) return ::testing::AssertionSuccess();
    if (r.status == 255 && (ends_with(r.out, kNoRules) || ends_with(r.out, "FATAL:bound error on list \n")))
        return ::testing::AssertionSuccess();
    std::string tail = r.out.size() > 300 ? r.out.substr(r.out.size() - 300) : r.out;
    return ::testing::AssertionFailure() << "exit status " << r.status << ", output ends: " << tail;
}

// The run went all the way through code generation.
::testing::AssertionResult generated(const RunResult &r) {
    ::testing::AssertionResult clean = ended_cleanly(r);
    if (!clean) return clean;
    if (r.status != 0 || !ends_with(r.out, kFileEnd))
        return ::testing::AssertionFailure() << "no complete generated file; status " << r.status;
    return ::testing::AssertionSuccess();
}

// ---- inputs with a known answer -------------------------------------------

struct Known {
    const char *name;
    std::string input;
    std::string out;  // the whole standard output
    int status;
};

TEST(Robust, InputsWithAKnownAnswer) {
    const std::string name_over_limit(200000, 'a');
    const std::vector<Known> cases = {
        // The parser sees end of input at once: one syntax error, empty text.
        {"empty file", "", "ERROR: syntax error in \n", 0},
        // Nesting beyond the parser's stack room abandons the parse.
        {"100,000 nested parentheses", "select " + repeat("(", 100000) + "x" + repeat(")", 100000) + ";\n",
         "ERROR: yacc stack overflow in (\n", 0},
        {"100,000 nested braces", "select " + repeat("{", 100000) + "x" + repeat("}", 100000) + ";\n",
         "ERROR: yacc stack overflow in {\n", 0},
        {"100,000 negations", "select x where " + repeat("!", 100000) + "a == b;\n",
         "ERROR: yacc stack overflow in !\n", 0},
        // Tokens over the scanner's limit stop the run at once.
        {"name of 200,000 characters", "S : " + name_over_limit + " ;\n", kTooLong, 1},
        {"name of 100,001 characters", "S : " + std::string(100001, 'b') + " ;\n", kTooLong, 1},
        {"unclosed string of 200,000 characters", "select \"" + name_over_limit, kTooLong, 1},
        {"number of 200,000 digits", "S : w[" + std::string(200000, '7') + "] ;\n", kTooLong, 1},
    };
    for (const Known &c : cases) {
        SCOPED_TRACE(c.name);
        RunResult r = fgc(c.input);
        ASSERT_NE(r.status, 128 + 9) << "hung";
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, c.out) << head(r.out);
    }
}

// A syntax error inside a statement skips to its ';'; rules after it are
// still read and generated, even when the skipped part is 200,000 tokens.
TEST(Robust, RecoveryAfterAHundredThousandBrackets) {
    std::string input = "%atom str w;\nS : w[" + repeat("[", 99999) + repeat("]", 100000) + " ;\nT : w ;\n";
    RunResult r = fgc(input);
    ASSERT_TRUE(generated(r)) << head(r.out);
    EXPECT_TRUE(starts_with(r.out, "ERROR: syntax error in [\n/* ")) << head(r.out);
    EXPECT_NE(r.out.find("tree *TParse(symbol *pt, list *tks,int lbnd,int hbnd){\n"), std::string::npos);
    // S was made a rule head before the error, so it is in the table, but it has no alternative.
    EXPECT_NE(r.out.find("extern tree *SParse(tree *pt, list *tks, int lbnd, int hbnd);\n"), std::string::npos);
    EXPECT_EQ(r.out.find("tree *SParse(symbol"), std::string::npos);
}

// ---- long names, lines and runs of text ------------------------------------

// A name of exactly 100,000 characters is accepted and reaches every place
// the generator writes it.
TEST(Robust, NameOfOneHundredThousandCharacters) {
    const std::string n(100000, 'n');
    RunResult r = fgc("%atom str " + n + ";\nS : " + n + "* ;\n");
    ASSERT_TRUE(generated(r)) << head(r.out);
    EXPECT_TRUE(starts_with(r.out, "/* ")) << head(r.out);
    EXPECT_NE(r.out.find("extern tree *" + n + "Atom(tree *pt, list *tks, int lbnd, int hbnd);\n"), std::string::npos);
    EXPECT_NE(r.out.find("\tfnd=consumeAtom(tks,\"" + n + "\",lbnd, hbnd, pt);\n"), std::string::npos);
    EXPECT_NE(r.out.find("\t\tif (\t" + n + "Atom(_r,_c,0,25))\n"), std::string::npos);
    EXPECT_NE(r.out.find("\tif( strcmp(start,\"" + n + "\")==0)\n\t\tfnd =" + n + "Atom(pt,tokenPool,1,1);else\n"),
              std::string::npos);
}

// A detector with a long name guards a rule, with begin and end detectors
// whose names (the rule's name and "_begin", "_end") are near the limit.
TEST(Robust, LongDetectorNamesWithBeginAndEnd) {
    const std::string d(99990, 'd');
    RunResult r = fgc("%atom str w;\n%detector " + d + "(w p);\n%detector " + d + "_begin(w q);\n%detector " + d +
                      "_end;\n" + d + " : w ;\nT : " + d + " w ;\n");
    ASSERT_TRUE(generated(r)) << head(r.out);
    EXPECT_TRUE(starts_with(r.out, "/* ")) << head(r.out);
    const std::string opening = "tree *" + d + "Parse(symbol *pt, list *tks,int lbnd,int hbnd){\n" +
                                "\tint i, fnd =0, alt = 0;\n\ttree *_r=0;\n\tlist *_c =0,*_old=0,*_s=0;\n" +
                                "\tcursor *Cq_0;\n" +
                                "\tif( \t(Cq_0=newCursor(pt,leftMove,\"q\"))==FAILED  ||\n" + d +
                                "_beginDetector(Cq_0,pt,tks) == FAILED ) return FAILED;\n" +
                                "\tcursor *Cp_0;\n" +
                                "\ttraceBegin(\"" + d + "\",pt,tks);\n" +
                                "\t_c =list_copy(tks);\n" +
                                "\tif( \t(Cp_0=newCursor(pt,leftMove,\"p\"))==FAILED  ||\n" + d +
                                "Detector(Cp_0,pt,tks) == FAILED) \n";
    EXPECT_NE(r.out.find(opening), std::string::npos);
    const std::string closing = "\tif( (succeeded() || alt) && " + d + "_endDetector(pt,tks) == FAILED ) cleanup(tks);\n" +
                                "\tif(succeeded() || alt)\n\t\t{*tks = _old?*_old:*_c; return pt;}\n\tcleanup(tks);\n}\n" +
                                "tree *TParse(symbol *pt, list *tks,int lbnd,int hbnd){\n";
    EXPECT_NE(r.out.find(closing), std::string::npos);
}

// The text of the body of one alternative whose elements are all the atom
// `atom` with bounds 1 to 1, as the generator writes it.
std::string atom_body(const std::string &atom, size_t n) {
    std::string call = "\t" + atom + "Atom(_r,_c,1,1)";
    std::string s = "\t\tif (" + call;
    for (size_t i = 1; i < n; i++) s += "  &&\n\t" + call;
    return s + ")\n\t\t\tfnd++; else { *_c = *_s; contractTree(pt,_r); break; }\n";
}

// One line far longer than the reader's pieces: names cut by a piece end are
// joined again, and every element arrives.
TEST(Robust, OneLineOfAMillionCharacters) {
    RunResult r = fgc("%atom str word;\nS :" + repeat(" word", 200000) + " ;\n");
    ASSERT_TRUE(generated(r)) << head(r.out);
    EXPECT_TRUE(starts_with(r.out, "/* ")) << head(r.out);
    EXPECT_NE(r.out.find(atom_body("word", 200000)), std::string::npos);
}

// Blanks, comments and line ends between tokens change nothing, however long.
TEST(Robust, LongBlanksAndCommentsChangeNothing) {
    const std::string plain = "%atom str w;\nS : w T ;\nT : w ;\n";
    RunResult expected = fgc(plain);
    ASSERT_TRUE(generated(expected)) << head(expected.out);
    const std::vector<std::pair<const char *, std::string>> variants = {
        {"200,000 blanks", "%atom str w;\nS :" + std::string(200000, ' ') + "w T ;\nT : w ;\n"},
        {"200,000 tabs and line ends", "%atom str w;\nS :" + repeat("\t\n", 100000) + "w T ;\nT : w ;\n"},
        {"comment of 200,000 characters", "/*" + std::string(200000, 'c') + "*/\n" + plain},
        {"# comment of 200,000 characters", "#" + std::string(200000, 'c') + "\n" + plain},
        {"100,000 comments", repeat("/* x */", 100000) + plain},
        {"100,000 empty lines", repeat("\n", 100000) + plain},
        {"carriage returns", "%atom str w;\r\nS : w T ;\r\nT : w ;\r\n"},
    };
    for (const auto &v : variants) {
        SCOPED_TRACE(v.first);
        RunResult r = fgc(v.second);
        EXPECT_TRUE(generated(r)) << head(r.out);
        EXPECT_EQ(r.out, expected.out);
    }
}

// ---- many declarations and rules --------------------------------------------

// A detector declared 100,000 times: every further declaration is refused
// with its message and adds nothing to the table.
TEST(Robust, OneDetectorDeclaredAHundredThousandTimes) {
    RunResult r = fgc("%atom str w;\n" + repeat("%detector d;\n", 100000) + "S : d w ;\n");
    ASSERT_TRUE(generated(r)) << head(r.out);
    EXPECT_TRUE(starts_with(r.out, repeat("ERROR: 'd' defined twice\n", 99999) + "/* ")) << head(r.out);
    EXPECT_EQ(occurrences(r.out, "extern tree *dParse("), 1u);
    // Used without a rule of its own, the detector gets one empty rule.
    EXPECT_NE(r.out.find("\ttraceBegin(\"d\",pt,tks);\n\t_c =list_copy(tks);\n\tif( dDetector(pt,tks) == FAILED) \n"),
              std::string::npos);
}

// 100,000 alternatives of one rule make one procedure.
TEST(Robust, OneRuleWithAHundredThousandAlternatives) {
    RunResult r = fgc("%atom str w;\n" + repeat("S : w ;\n", 100000));
    ASSERT_TRUE(generated(r)) << head(r.out);
    EXPECT_TRUE(starts_with(r.out, "/* ")) << head(r.out);
    EXPECT_EQ(occurrences(r.out, "tree *SParse(symbol"), 1u);
    EXPECT_EQ(occurrences(r.out, "\t_c= list_copy(tks);\n\tfnd=0;\n\ttraceBegin(\"Alternative S\",pt,_c);\n"), 99999u);
}

// The procedure of rule r{i} in the chain r0 : r1 w ; r1 : r2 w ; ...,
// with the close that the next head writes.
std::string chain_procedure(long i) {
    std::string r = "r" + std::to_string(i), next = "r" + std::to_string(i + 1);
    return "tree *" + r + "Parse(symbol *pt, list *tks,int lbnd,int hbnd){\n" +
           "\tint i, fnd =0, alt = 0;\n\ttree *_r=0;\n\tlist *_c =0,*_old=0,*_s=0;\n" +
           "\ttraceBegin(\"" + r + "\",pt,tks);\n" +
           "\t_c= list_copy(tks);\n\tfor(i=1;i<=hbnd||hbnd==25;i++){\n" +
           "\t\t_s= list_copy(_c);\n" +
           "\t\t_r= expandTree(pt,\"" + r + "\");\n" +
           "\t\tif (\t" + next + "Parse(_r,_c,1,1)  &&\n\t\twAtom(_r,_c,1,1))\n" +
           "\t\t\tfnd++; else { *_c = *_s; contractTree(pt,_r); break; }\n" +
           "\t\tif(hbnd==25 && fnd>=lbnd && _c->_next==_s->_next){ if(fnd>1 && fnd>lbnd){ fnd--; *_c = *_s; "
           "contractTree(pt,_r);} break; }\n\t}\n" +
           "\tif( fnd==0) contractTree(pt,_r);\n" +
           "\tif(fnd && succeeded()){ alt++;\n\t\tif(_old ) tokenPoolTst()\n\t\telse _old = list_copy(_c);\n\t}\n" +
           "\t*_c = _old?*_old : *_c;\n\ttraceEnd(_c,alt);\n" +
           "\tif(succeeded() || alt)\n\t\t{*tks = _old?*_old:*_c; return pt;}\n\tcleanup(tks);\n}\n" +
           "tree *" + next + "Parse(symbol *pt";
}

// A grammar of 100,000 rules, each using the next before its definition.
TEST(Robust, GrammarOfAHundredThousandRules) {
    const long n = 100000;
    std::string g = "%atom str w;\n";
    for (long i = 0; i < n; i++) {
        g.append("r").append(std::to_string(i));
        if (i + 1 < n) g.append(" : r").append(std::to_string(i + 1)).append(" w ;\n");
        else g.append(" : w ;\n");
    }
    RunResult r = fgc(g);
    ASSERT_TRUE(generated(r)) << head(r.out);
    EXPECT_TRUE(starts_with(r.out, "/* ")) << head(r.out);  // no undefined names
    EXPECT_NE(r.out.find("\nchar *engineStartRule;\n"), std::string::npos);
    for (long i : {0L, 4711L, n - 2})
        EXPECT_NE(r.out.find(chain_procedure(i)), std::string::npos) << "rule r" << i;
    EXPECT_TRUE(ends_with(r.out, "\tif( strcmp(start,\"r99999\")==0)\n\t\tfnd =r99999Parse(pt,tokenPool,1,1);else\n"
                                 "\tfnd =r0Parse(pt, tokenPool,1,1);\n" + kFileEnd));
}

// ---- queries of extreme shape ----------------------------------------------

// A path of 100,000 steps: while the compiler parses, no rule is known, so
// the step before the last is reported, then the whole path.
TEST(Robust, PathOfAHundredThousandSteps) {
    std::string steps = "a" + repeat(".a", 99999);
    RunResult r = fgc("select " + steps + ";\n%atom str w;\nS : w ;\n");
    ASSERT_TRUE(generated(r)) << head(r.out);
    EXPECT_TRUE(starts_with(r.out, "ERROR:path term 'a' not resolved\nERROR:path '" + steps + "' not resolved\n/* "))
        << head(r.out);
}

// Expressions 100,000 operators deep (the grammar's left recursion builds
// them without a deep parser stack), compiled and, under the trace bits,
// printed (1), traced (8) and their KEL program printed (32).
struct DeepQuery {
    const char *name;
    std::string text;
};

void PrintTo(const DeepQuery &q, std::ostream *os) { *os << q.name; }

class DeepExpression : public ::testing::TestWithParam<DeepQuery> {};

TEST_P(DeepExpression, CompilesPrintsAndTraces) {
    const std::string grammar = GetParam().text + "%atom str w;\nS : w ;\n";
    for (const std::string &flags : {std::string(""), std::string("-D"), repeat("-D ", 8), repeat("-D ", 33)}) {
        SCOPED_TRACE("flags '" + flags + "'");
        RunResult r = fgc(grammar, flags);
        EXPECT_TRUE(generated(r)) << head(r.out);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Robust, DeepExpression,
    ::testing::Values(DeepQuery{"differences", "select x" + repeat(" - x", 100000) + ";\n"},
                      DeepQuery{"sums_after_braces", "select {x}" + repeat(" + 1", 100000) + ";\n"},
                      DeepQuery{"disjunctions", "select x where a == 1" + repeat(" or a == 1", 100000) + ";\n"},
                      DeepQuery{"conjunctions", "select x where a" + repeat(" and a", 100000) + ";\n"},
                      DeepQuery{"select_list", "select x" + repeat(", x", 100000) + ";\n"}),
    [](const ::testing::TestParamInfo<DeepQuery> &info) { return std::string(info.param.name); });

// Long texts through the query compiler's statements and names.
TEST(Robust, LongTextsInQueries) {
    const std::string rule = "%atom str w;\nS : w ;\n";
    const std::string trace33 = repeat("-D ", 33);
    const std::vector<std::pair<const char *, std::string>> queries = {
        {"string constant of 99,999 characters", "select \"" + std::string(99998, 's') + "\";\n"},
        {"number of 99,999 digits", "select " + std::string(99999, '9') + ";\n"},
        {"compared with a long string", "select x where x = \"" + std::string(99998, 's') + "\";\n"},
        {"long path steps", "select " + std::string(50000, 'p') + "." + std::string(49999, 'q') + ";\n"},
        {"call with a long name", "select " + std::string(99999, 'f') + "(x);\n"},
        {"from item with long names", "select m.t from " + std::string(50000, 'M') + " m;\n"},
    };
    for (const auto &q : queries) {
        for (const std::string &flags : {std::string(""), trace33}) {
            SCOPED_TRACE(std::string(q.first) + (flags.empty() ? "" : " traced"));
            RunResult r = fgc(q.second + rule, flags);
            EXPECT_TRUE(generated(r)) << head(r.out);
        }
    }
}

// ---- random and damaged input ----------------------------------------------

// Random bytes (NUL bytes included) of several sizes, from fixed seeds,
// through a file and through the standard input.
TEST(Robust, RandomBytes) {
    for (unsigned seed = 1; seed <= 6; seed++) {
        for (size_t size : {1u, 100u, 10000u, 1000000u}) {
            std::mt19937 rng(seed);
            std::string data(size, '\0');
            for (char &c : data) c = static_cast<char>(rng() & 0xff);
            SCOPED_TRACE("seed " + std::to_string(seed) + ", " + std::to_string(size) + " bytes");
            EXPECT_TRUE(ended_cleanly(fgc(data)));
            if (size <= 10000) {
                EXPECT_TRUE(ended_cleanly(fgc_stdin(data, "-l")));
            }
        }
    }
}

// The words of the grammar language, and some that are not.
const std::vector<std::string> &vocabulary() {
    static const std::vector<std::string> words = {
        "%", "atom", "detector", "query", "start", "select", "from", "where", "and", "or", "in",
        "true", "false", "null", "set", ";", ":", ",", ".", "..", "|", "(", ")", "[", "]", "{", "}",
        "*", "+", "-", "/", "!", "=", "==", "!=", "<", "<=", ">", ">=", ":=", "str", "int", "flt",
        "doc", "body", "w", "x", "doc_begin", "doc_end", "body_end", "0", "3", "25", "99999999999",
        "\"s\"", "\"a\\\"b\"", "'q'", "#c\n", "/* c */", "\n", "\t", "$", "\x01", "\xff", "_", "void1",
    };
    return words;
}

// Random sequences of the language's words: they reach far deeper into the
// parser, the checks, the query compiler and the generator than random bytes.
TEST(Robust, RandomWordSequences) {
    const std::vector<std::string> &words = vocabulary();
    const std::string trace33 = repeat("-D ", 33);
    for (unsigned seed = 1; seed <= 150; seed++) {
        std::mt19937 rng(seed);
        std::string text;
        size_t n = 20 + rng() % 400;
        for (size_t i = 0; i < n; i++) text += words[rng() % words.size()] + " ";
        const std::string flags = seed % 3 == 0 ? trace33 : seed % 3 == 1 ? "-l" : "";
        SCOPED_TRACE("seed " + std::to_string(seed) + ": " + head(text));
        EXPECT_TRUE(ended_cleanly(fgc(text, flags)));
    }
}

// The bundled example and the golden inputs.
std::vector<std::string> sample_inputs() {
    std::vector<std::string> files;
    const fs::path root = FGC_SOURCE_DIR;
    for (const fs::path &dir : {root / "examples", root / "tests" / "golden"}) {
        if (!fs::exists(dir)) continue;
        for (const auto &e : fs::recursive_directory_iterator(dir))
            if (e.is_regular_file() && e.path().extension() == ".fg") files.push_back(e.path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string slurp(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every prefix of every sample input: the run ends cleanly wherever the
// text is cut (inside names, strings, comments, queries, bounds).
TEST(Robust, TruncatedSamples) {
    std::vector<std::string> files = sample_inputs();
    ASSERT_FALSE(files.empty());
    for (const std::string &file : files) {
        const std::string text = slurp(file);
        // Every cut in short files, about 50 cuts in longer ones.
        size_t step = text.size() / 50 + 1;
        for (size_t cut = 0; cut < text.size(); cut += step) {
            SCOPED_TRACE(file + " cut at " + std::to_string(cut));
            EXPECT_TRUE(ended_cleanly(fgc(text.substr(0, cut))));
        }
    }
}

// Sample inputs damaged at random (fixed seeds): bytes changed, spans
// dropped or doubled, words of the language inserted.
TEST(Robust, GarbledSamples) {
    std::vector<std::string> files = sample_inputs();
    ASSERT_FALSE(files.empty());
    const std::vector<std::string> &words = vocabulary();
    const std::string trace33 = repeat("-D ", 33);
    unsigned seed = 0;
    for (const std::string &file : files) {
        const std::string original = slurp(file);
        if (original.empty()) continue;
        for (int variant = 0; variant < 25; variant++) {
            std::mt19937 rng(++seed);
            std::string text = original;
            int edits = 1 + static_cast<int>(rng() % 4);
            for (int e = 0; e < edits && !text.empty(); e++) {
                size_t at = rng() % text.size();
                size_t len = 1 + rng() % std::min<size_t>(20, text.size() - at);
                switch (rng() % 4) {
                case 0: text[at] = static_cast<char>(rng() & 0xff); break;
                case 1: text.erase(at, len); break;
                case 2: text.insert(at, text.substr(at, len)); break;
                default: text.insert(at, " " + words[rng() % words.size()] + " "); break;
                }
            }
            const std::string flags = variant % 2 ? trace33 : "";
            SCOPED_TRACE(file + " variant " + std::to_string(variant) + ": " + head(text));
            EXPECT_TRUE(ended_cleanly(fgc(text, flags)));
        }
    }
}

}  // namespace
