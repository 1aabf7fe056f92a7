// reader.cpp - the grammar source reader: hands the scanner one character at
// a time, line by line from ll_fdin (or from the in-memory line buffer when
// there is no stream), echoes lines for the listing, prompts before each
// standard-input line, and records the text of declarations in a capture
// buffer.  Also the parse entry fgparser.
#include "scanner.h"

#include <cstdlib>
#include <cstring>
#include <vector>

FILE *ll_fdin = stdin;
FILE *ll_fdout = stdout;
int ll_listing = 0;
str prompt = (str) "";
char *def_buffer = 0;
char *def_ptr = 0;
int def_copy = 0;

std::string ll_lines;
size_t ll_cptr = 0;
int ll_piece_open = 0;
size_t def_cap = 0;

namespace {

// Every capture buffer ever handed out.  Owners (symbols) keep them, and a
// buffer replaced by a larger one may still be held by someone: none is
// freed, and all stay reachable from here.
std::vector<char *> def_all;
// The buffer def_cap describes; a def_buffer set from outside is not ours
// to write into.
char *def_own = 0;

// Character at the read position; the end of the text reads as NUL.
int at_cptr() {
    if (ll_cptr >= ll_lines.size()) return 0;
    return (unsigned char) ll_lines[ll_cptr];
}

// Reads the next piece of a line from ll_fdin into ll_lines: at most
// LL_PIECE characters, stopping after a line end.  When nothing could be
// read the line buffer is left as it was and false is returned.
bool read_piece() {
    static std::string piece;
    piece.clear();
    int c = 0;
    while ((int) piece.size() < LL_PIECE) {
        c = getc_unlocked(ll_fdin);
        if (c == EOF) break;
        piece.push_back((char) c);
        if (c == '\n') break;
    }
    if (piece.empty()) return false;
    ll_lines.swap(piece);
    ll_piece_open = ((int) ll_lines.size() == LL_PIECE && ll_lines.back() != '\n');
    return true;
}

enum class Piece { none, read, last };

// Takes in the next piece of ll_fdin (not null): the prompt before a read
// from standard input, the read, and the listing of what was read.  `none`:
// nothing could be read (end of input); `last`: a piece was read together
// with the end of the stream or a read error, and is not listed; `read`: a
// piece was read (and listed unless empty).  The read position is at the
// start of a piece read.
Piece next_piece() {
    if (ll_fdin == stdin) {
        fputs(prompt ? prompt : "", stdout);
        fflush(stdout);
    }
    if (!read_piece()) return Piece::none;
    ll_cptr = 0;
    if (feof(ll_fdin) || ferror(ll_fdin)) return Piece::last;
    if (ll_listing && at_cptr() != 0 && ll_fdout) {
        fputs(ll_lines.c_str(), ll_fdout);
        fflush(ll_fdout);
    }
    return Piece::read;
}

bool is_white(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

char *def_alloc(size_t cap) {
    char *b = (char *) malloc(cap);
    if (!b) {
        fprintf(stderr, "FATAL: out of memory\n");
        exit(-1);
    }
    def_all.push_back(b);
    return b;
}

}  // namespace

void ll_skipline(void) {
    for (;;) {
        if (ll_cptr < ll_lines.size()) {
            char ch = ll_lines[ll_cptr];
            if (ch == '\n' || ch == 0) return;
            ll_getch();
            continue;
        }
        // The end of the text read ends the line, unless the line was cut
        // into pieces and goes on in the next one (which may hold no more
        // than its line end).
        if (!ll_piece_open || !ll_fdin) return;
        if (next_piece() == Piece::none) return;
    }
}

void ll_reader_reset(void) {
    ll_fdin = stdin;
    ll_fdout = stdout;
    ll_listing = 0;
    prompt = (str) "";
    ll_lines.clear();
    ll_cptr = 0;
    ll_piece_open = 0;
    def_buffer = 0;
    def_ptr = 0;
    def_copy = 0;
    def_cap = 0;
    def_own = 0;
}

extern "C" {

int ll_getch(void) {
    int ch = at_cptr();
    while (ch == '\n' || ch == 0) {
        ch = 0;
        if (!ll_fdin) break;
        Piece got = next_piece();
        if (got == Piece::none) break;
        ch = at_cptr();
        if (got == Piece::last) break;
    }
    if (ch != 0) ll_cptr++;
    if (def_copy) def_echo((char) ch);
    return ch;
}

// Called after the scanner has matched the opening of a comment.  The
// comment ends at its first '*' or '/'; the character after that one is
// consumed with it.  End of input ends it too.
void ll_skipcomment(void) {
    int prev = ' ';
    int c = ' ';
    for (;;) {
        if (prev == '*') break;
        c = ll_getch();
        if (c == '/' || c == '\n' || c == 0) break;
        prev = c;
    }
    if (c != '\n' && c != 0) ll_getch();
}

void def_reset(void) {
    def_cap = 64;
    def_own = def_buffer = def_alloc(def_cap);
    def_buffer[0] = 0;
    def_ptr = def_buffer;
    def_copy = 1;
}

void def_start(void) { def_copy = 1; }

void def_stop(void) { def_copy = 0; }

void def_echo(char c) {
    // The end-of-input NUL is never recorded: the text would end there anyway.
    if (c == 0) return;
    if (is_white((unsigned char) c) && def_ptr == def_buffer) return;
    if (!def_buffer || def_buffer != def_own || !def_ptr) return;
    size_t n = (size_t) (def_ptr - def_buffer);
    if (n >= (size_t) DEF_LIMIT) return;
    if (n + 2 > def_cap) {
        size_t cap = def_cap * 2;
        if (cap < n + 2) cap = n + 2;
        if (cap > (size_t) DEF_LIMIT + 2) cap = DEF_LIMIT + 2;
        char *b = def_alloc(cap);
        memcpy(b, def_buffer, n + 1);
        def_own = def_buffer = b;
        def_cap = cap;
    }
    def_buffer[n] = c;
    def_buffer[n + 1] = 0;
    def_ptr = def_buffer + n + 1;
}

void ll_init(void) {
    ll_lines.clear();
    ll_piece_open = 0;
}

void ll_reset(void) {
    ll_cptr = 0;
    ll_lines.clear();
    ll_piece_open = 0;
}

void ll_setbuf(str s) {
    if (!s) return;
    // The buffer's text ends at its first NUL, as a C string would.
    size_t len = strlen(ll_lines.c_str());
    ll_lines.resize(len);
    ll_lines.append(s);
}

str ll_getbuf(void) {
    const char *t = ll_lines.c_str();
    size_t n = strlen(t);
    char *r = (char *) malloc(n + 1);
    if (!r) return 0;
    memcpy(r, t, n + 1);
    return r;
}

str ll_getstr(str *chunk, int nchunks, int len) {
    size_t cap = len > 0 ? (size_t) len : 1;
    char *r = (char *) malloc(cap);
    if (!r) return 0;
    size_t n = 0;
    bool escaped = false;
    for (int i = 0; chunk && i < nchunks; i++) {
        if (!chunk[i]) continue;
        for (const char *p = chunk[i]; *p; p++) {
            char c = *p;
            if (escaped) {
                escaped = false;
                if (c == 'n') c = '\n';
                else if (c == 't') c = '\t';
            } else if (c == '\\') {
                escaped = true;
                continue;
            }
            if (n + 1 < cap) r[n++] = c;
        }
    }
    r[n] = 0;
    return r;
}

int ll_flushbuffer(void) {
    memset(yytext, 0, YYLMAX + 1);
    yyleng = 0;
    yysptr = 0;
    return 0;
}

int yywrap(void) { return 1; }

void fgparser(void) {
    if (ll_fdin && !feof(ll_fdin) && !ferror(ll_fdin)) {
        yyparse();
        return;
    }
    if (ll_lines.empty() || ll_lines[0] == 0) {
        printf("No input for parser\n");
        return;
    }
    yyparse();
}

}  // extern "C"
