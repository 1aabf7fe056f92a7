// scanner.cpp - cuts the characters of the source reader into tokens for the
// grammar parser.  Longest match; where two rules match the same text, the
// earlier one wins (reserved words before names).
//
// The scanner reads one character past a token only where a longer token
// could still follow: after a name, a number, a run of blanks, and after the
// first character of a two-character operator ('.', ':', '<', '>', '=', '!',
// '/').  That character goes to the pushback store and is delivered again,
// without passing through the reader (and so through the capture of a
// declaration's text) a second time.
//
// While no capture is on, the scanner takes the ordinary characters of the
// current line straight from the reader's line buffer: a name or a number
// that ends on its line, with the character after it, in one step, any
// other character without a call.  What the reader would do with them is
// nothing but deliver them; a line end, a NUL byte, the end of a piece and
// everything under a capture still go through it.
#include "scanner.h"
#include "fgc_support.h"
#include "messages.h"
#include "parser.tab.h"

#include "name_hash.h"
#include "arena.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

char yytext[YYLMAX + 1];
int yyleng = 0;
char yysbuf[8];
int yysptr = 0;
int token_line = 0;

namespace {

inline int input() {
    if (yysptr > 0) return (unsigned char) yysbuf[--yysptr];
    if (!def_copy && ll_cptr < ll_lines.size()) {
        int c = (unsigned char) ll_lines[ll_cptr];
        if (c != '\n' && c != 0) {
            ll_cptr++;
            return c;
        }
    }
    return ll_getch();
}

// Gives a character back; end of input is not stored, the reader reports it
// again anyway.
void unput(int c) {
    if (c == 0) return;
    if (yysptr < (int) sizeof yysbuf) yysbuf[yysptr++] = (char) c;
}

void text_clear() {
    yyleng = 0;
    yytext[0] = 0;
}

void text_add(int c) {
    if (yyleng >= YYLMAX) {
        fgc_message(stdout, token_line, FGC_MSG_ERROR, "", "\n", "Input string too long, limit %d", YYLMAX);
        fflush(stdout);
        exit(1);
    }
    yytext[yyleng++] = (char) c;
    yytext[yyleng] = 0;
}

bool is_blank(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool is_letter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool is_digit(int c) { return c >= '0' && c <= '9'; }
bool is_name_part(int c) { return is_letter(c) || is_digit(c); }

// The token that begins with c (just read) and goes on with the characters
// for which part() holds, when all of it and the character after it stand
// in the current line piece and no capture is on: scanned into yytext in one
// step, with the character after it read and given back, and *hash set to
// its name_hash.  False (nothing read) otherwise; the token is then scanned
// character by character.
template <bool (*part)(int)>
bool scan_in_line(int c, uint32_t *hash) {
    // A piece read from a stream is shorter than YYLMAX; text given to
    // ll_setbuf may be longer, and goes the slow way, to its limit.
    if (yysptr > 0 || def_copy || ll_cptr + YYLMAX <= ll_lines.size()) return false;
    // The line buffer ends with a NUL (std::string), where part() fails.
    const char *line = ll_lines.data() + ll_cptr;
    const char *p = line;
    uint32_t h = name_hash_add(kNameHashStart, (unsigned char) c);
    char *t = yytext;
    *t++ = (char) c;
    for (; part((unsigned char) *p); p++) {
        h = name_hash_add(h, (unsigned char) *p);
        *t++ = *p;
    }
    if (*p == '\n' || *p == 0) return false;
    *t = 0;
    yyleng = (int) (t - yytext);
    yysbuf[yysptr++] = *p;
    ll_cptr += (size_t) (p - line) + 1;
    *hash = name_hash_end(h);
    return true;
}

struct Reserved {
    const char *word;
    int token;
};

const Reserved reserved[] = {
    {"and", KW_AND},       {"or", KW_OR},         {"in", KW_IN},
    {"true", KW_TRUE},     {"false", KW_FALSE},   {"null", KW_NULL},
    {"select", KW_SELECT}, {"from", KW_FROM},     {"where", KW_WHERE},
    {"atom", KW_ATOM},     {"start", KW_START},   {"detector", KW_DETECTOR},
    {"query", KW_QUERY},   {"set", KW_SET},
};

// One copy of every name read, for the whole run: a name's value is that
// copy, shared by every place the name is read (the parser and the
// compiler copy what they keep, and nothing changes or frees a name).
class Names {
public:
    struct Name {
        const char *text;
        uint32_t hash;
        uint32_t len;
        int reserved;  // the token of a reserved word, else 0
        int line;      // where the name was first read, valid in epoch
        unsigned epoch;
    };

    // The entry of the name s of len characters with that name_hash, made
    // when the name is new.
    Name &get(const char *s, uint32_t len, uint32_t hash) {
        if (Name *n = find(s, len, hash)) return *n;
        int word = 0;
        for (const Reserved &r : reserved)
            if (r.word[0] == s[0] && strcmp(s, r.word) == 0) word = r.token;
        // Under the arena the names live there, and the records made with
        // them share them.
        const char *text = vok_arena_on() ? vok_arena_name(s, len) : text_.keep(s, len);
        names_.push_back(Name{text, hash, len, word, 0, 0});
        slots_.add(names_.size() - 1, hash, [this](size_t n) { return names_[n].hash; });
        return names_.back();
    }

    // The entry of a name read before, or null.
    Name *find(const char *s) {
        uint32_t len;
        uint32_t hash = name_hash(s, &len);
        return find(s, len, hash);
    }

private:
    Name *find(const char *s, uint32_t len, uint32_t hash) {
        long at = slots_.find(hash, [&](size_t n) {
            return names_[n].len == len && memcmp(names_[n].text, s, len) == 0;
        });
        return at >= 0 ? &names_[static_cast<size_t>(at)] : nullptr;
    }

    std::vector<Name> names_;
    NameSlots slots_;
    TextStore text_;
};

Names names;
// First lines recorded before the last reset belong to an older epoch.
unsigned line_epoch = 1;

// A name has been scanned into yytext, with that name_hash: a reserved
// word, the name of a declared atom (as the table stands right now), or any
// other name.
int name_token(uint32_t hash) {
    Names::Name &n = names.get(yytext, (uint32_t) yyleng, hash);
    if (n.reserved) return n.reserved;
    yylval.s = const_cast<char *>(n.text);
    if (token_line > 0 && n.epoch != line_epoch) {
        n.line = token_line;
        n.epoch = line_epoch;
    }
    if (table && symtable_match(table, ATOM, yylval.s)) return ATOMNAME;
    return IDENT;
}

// A number has been scanned into yytext: its value is a copy of the digits,
// under the arena made there.
int number_token() {
    if (vok_arena_on()) {
        yylval.s = static_cast<char *>(vok_arena_alloc((size_t) yyleng + 1));
        memcpy(yylval.s, yytext, (size_t) yyleng + 1);
    } else {
        yylval.s = copy_text(yytext);
    }
    return NUMBER;
}

// The value of a string token: the text with its quotes, tabs and line ends
// spelled out.
char *string_value() {
    std::string v = "\"";
    for (int i = 1; i < yyleng; i++) {
        char c = yytext[i];
        if (c == '\t') v += "\\t";
        else if (c == '\n') v += "\\n";
        else v += c;
    }
    v += '"';
    return copy_string(v);
}

// Second characters of the two-character operators.
int pair_token(int first, int second) {
    switch (first) {
    case '.': return second == '.' ? DOTDOT : 0;
    case ':': return second == '=' ? ASSIGN : 0;
    case '>': return second == '=' ? GE : 0;
    case '<': return second == '=' ? LE : 0;
    case '=': return second == '=' ? EQ : 0;
    case '!': return second == '=' ? NE : 0;
    }
    return 0;
}

// The line ends that fall inside the word or number being scanned: the
// reader delivers none, so the last characters of one line and the first
// of the next become one token.  Made when the token's first character has
// been read (the reader is on its line); check() is told after each further
// character whether it belongs to the token, report() warns of each join
// once the token is complete.
class Joins {
public:
    Joins() : line_(ll_line) {}

    void check(bool part_of_token) {
        if (ll_line == line_) return;
        if (part_of_token) at_.push_back({line_, ll_line, yyleng});
        line_ = ll_line;
    }

    void report(const char *what) const {
        for (size_t i = 0; i < at_.size(); i++) {
            int from = i > 0 ? at_[i - 1].at : 0;
            int to = i + 1 < at_.size() ? at_[i + 1].at : yyleng;
            const Join &j = at_[i];
            reader_warning(j.line, "'%s' at the end of this line and '%s' on line %d are read as one %s '%s': "
                                   "a line end separates nothing; put a blank between them",
                           shown(from, j.at).c_str(), shown(j.at, to).c_str(), j.next, what,
                           shown(0, yyleng).c_str());
        }
    }

private:
    struct Join {
        int line;  // the line that ends inside the token
        int next;  // the line the token goes on on
        int at;    // length of the token's text before the line end
    };

    // The token's text from `from` to `to`, shortened in the middle when long.
    static std::string shown(int from, int to) {
        const int most = 40;
        std::string t(yytext + from, (size_t) (to - from));
        if (to - from > most) t = t.substr(0, most / 2) + "..." + t.substr(t.size() - most / 2);
        return t;
    }

    int line_;
    std::vector<Join> at_;
};

// The word or number (a `what`) that begins with c, character by character
// through the reader, up to the first character for which part() fails,
// which is given back: it may run on across line ends (each join is warned
// of) and pieces.
template <bool (*part)(int)>
[[gnu::noinline]] void scan_across(int c, const char *what) {
    Joins joins;
    do {
        text_add(c);
        c = input();
        joins.check(part(c));
    } while (part(c));
    unput(c);
    joins.report(what);
}

}  // namespace

// The first lines live with the names the scanner keeps (messages.h).
int first_line(const char *name) {
    if (name == nullptr) return 0;
    const Names::Name *n = names.find(name);
    return n && n->epoch == line_epoch ? n->line : 0;
}

void first_lines_reset(void) { line_epoch++; }

void yylex_reset(void) {
    text_clear();
    yysptr = 0;
    token_line = 0;
    names = Names();
}

extern "C" int yylex(void) {
    int c = input();
    for (;;) {
        text_clear();
        while (is_blank(c)) c = input();
        // The reader is still on the line of the token's first character:
        // it was read last (from the reader or, given back, just before).
        token_line = ll_line;
        if (c == 0 && yywrap()) return 0;

        uint32_t hash, len;
        if (is_letter(c)) {
            if (!scan_in_line<is_name_part>(c, &hash)) {
                scan_across<is_name_part>(c, "word");
                hash = name_hash(yytext, &len);
            }
            return name_token(hash);
        }

        if (is_digit(c)) {
            if (!scan_in_line<is_digit>(c, &hash)) scan_across<is_digit>(c, "number");
            return number_token();
        }

        switch (c) {
        case '/': {
            text_add(c);
            int d = input();
            if (d == '*') {
                text_add(d);
                ll_skipcomment();
                c = input();
                continue;
            }
            unput(d);
            return '/';
        }
        case '.': case ':': case '<': case '>': case '=': case '!': {
            text_add(c);
            int d = input();
            int t = pair_token(c, d);
            if (t) {
                text_add(d);
                return t;
            }
            unput(d);
            return c;
        }
        case '"': {
            // A double quote after a backslash does not end the string; the
            // closing quote is consumed but not kept in yytext; end of input
            // closes the string.
            text_add(c);
            for (;;) {
                int d = input();
                if (d == 0) break;
                if (d == '"' && yytext[yyleng - 1] != '\\') break;
                text_add(d);
            }
            yylval.s = string_value();
            return STRING;
        }
        case '\'': {
            // Single-quoted text has no place in the language: report it,
            // drop it with both quotes, and scan on after it.
            text_add(c);
            for (;;) {
                int d = input();
                if (d == 0) break;
                text_add(d);
                if (d == '\'') break;
            }
            fgc_message(stdout, token_line, FGC_MSG_ERROR, "ERROR: ", "\n",
                        "scanner fault: single-quoted text %s skipped", yytext);
            c = input();
            continue;
        }
        case '#':
            // A comment up to the end of its source line (or of the input).
            ll_skipline();
            c = input();
            continue;
        default:
            text_add(c);
            return c;
        }
    }
}
