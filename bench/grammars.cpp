#include "grammars.h"

#include <string>

namespace bench {
namespace {

// The two rules that rule i refers to, or the atoms that stand in for them
// past the end of the grammar.
std::string child(long i, long n, const char *atom) {
    return i < n ? "r" + std::to_string(i) : std::string(atom);
}

}  // namespace

// fgc:   r0 : r1 word* title | word+ r2[0:1] | title year[0:1] ;
long write_grammar(std::FILE *o, Dialect d, long n) {
    long bytes = 0;
    auto put = [&](const std::string &s) {
        std::fputs(s.c_str(), o);
        bytes += static_cast<long>(s.size());
    };
    switch (d) {
    case Dialect::fgc:
        put("%atom str word, title;\n%atom int year;\n%start r0;\n");
        for (long i = 0; i < n; i++) {
            std::string a = child(2 * i + 1, n, "word"), b = child(2 * i + 2, n, "year");
            put("r" + std::to_string(i) + " : " + a + " word* title | word+ " + b +
                "[0:1] | title year[0:1] ;\n");
        }
        break;
    case Dialect::leg:
        // r0 = r1 word* title | word+ r2? | title year?
        for (long i = 0; i < n; i++) {
            std::string a = child(2 * i + 1, n, "word"), b = child(2 * i + 2, n, "year");
            put("r" + std::to_string(i) + " = " + a + " word* title | word+ " + b +
                "? | title year?\n");
        }
        put("word = 'w'\ntitle = 't'\nyear = 'y'\n");
        break;
    case Dialect::bison:
        // Repetitions and options become rules of their own: w0 (word*),
        // w1 (word+), y0 (year?) and o<k> (rule k optional).
        put("%token WORD TITLE YEAR\n%%\n");
        for (long i = 0; i < n; i++) {
            std::string a = child(2 * i + 1, n, "WORD");
            std::string b = 2 * i + 2 < n ? "o" + std::to_string(2 * i + 2) : "y0";
            put("r" + std::to_string(i) + " : " + a + " w0 TITLE | w1 " + b + " | TITLE y0 ;\n");
        }
        for (long k = 2; k < n; k += 2)
            put("o" + std::to_string(k) + " : %empty | r" + std::to_string(k) + " ;\n");
        put("w0 : %empty | w0 WORD ;\nw1 : WORD | w1 WORD ;\ny0 : %empty | YEAR ;\n");
        break;
    }
    return bytes;
}

}  // namespace bench
