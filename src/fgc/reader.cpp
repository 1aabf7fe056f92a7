// reader.cpp - the grammar source reader: hands the scanner one character at
// a time, line by line from ll_fdin (or from the in-memory line buffer when
// there is no stream), echoes lines for the listing and prompts before each
// standard-input line.  Each character delivered is also handed to the
// capture buffer (capture.cpp) while a capture is on.
//
// The stream is read a whole line at a time, through its own buffer; a line
// longer than a piece is then handed out piece by piece, as if each were a
// line of its own (prompt and listing included).
#include "capture.h"
#include "fgc_support.h"
#include "messages.h"
#include "scanner.h"

#include <cstdlib>
#include <cstring>

FILE *ll_fdin = stdin;
FILE *ll_fdout = stdout;
int ll_listing = 0;
str prompt = (str) "";

std::string ll_lines;
size_t ll_cptr = 0;
int ll_piece_open = 0;
int ll_line = 0;

namespace {

// Character at the read position; the end of the text reads as NUL.
int at_cptr() {
    if (ll_cptr >= ll_lines.size()) return 0;
    return (unsigned char) ll_lines[ll_cptr];
}

// The line read last from `from` whose pieces have not all been handed
// out: text[at, len).  A whole line is read at once (the stream finds its
// end in its own buffer) and cut into pieces here; a new ll_fdin drops it.
struct Line {
    FILE *from = nullptr;
    char *text = nullptr;
    size_t cap = 0;
    size_t at = 0, len = 0;
};
Line line;

// Reads the next piece of a line from ll_fdin into ll_lines: at most
// LL_PIECE characters, stopping after a line end.  When nothing could be
// read the line buffer is left as it was and false is returned.  *last
// tells whether the piece was read together with the end of the stream (or
// a read error): it is the end of a line that has no line end and is
// shorter than a whole piece.
bool read_piece(bool *last) {
    if (line.from != ll_fdin || line.at == line.len) {
        line.from = ll_fdin;
        line.at = line.len = 0;
        ssize_t n = getdelim(&line.text, &line.cap, '\n', ll_fdin);
        if (n <= 0) return false;
        line.len = (size_t) n;
    }
    size_t len = line.len - line.at;
    if (len > (size_t) LL_PIECE) len = LL_PIECE;
    // A piece that does not go on with the line before starts a new line.
    if (!ll_piece_open) ll_line++;
    ll_lines.assign(line.text + line.at, len);
    line.at += len;
    ll_piece_open = ((int) ll_lines.size() == LL_PIECE && ll_lines.back() != '\n');
    *last = line.at == line.len && ll_lines.back() != '\n' && len < (size_t) LL_PIECE;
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
    bool last;
    if (!read_piece(&last)) return Piece::none;
    ll_cptr = 0;
    if (last) return Piece::last;
    if (ll_listing && at_cptr() != 0 && ll_fdout) {
        fputs(ll_lines.c_str(), ll_fdout);
        fflush(ll_fdout);
    }
    return Piece::read;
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
    ll_line = 0;
    line.from = nullptr;
    line.at = line.len = 0;
    capture_reset();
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
// consumed with it.  End of input ends it too.  Where that end is not the
// comment's "*" "/" and text follows, the writer most likely meant the
// comment to run on: a warning (to the message hook only) says where it
// ended.
void ll_skipcomment(void) {
    int end = 0;  // the '*' or '/' that ends the comment; 0: end of input
    int line = 0;
    for (;;) {
        int c = ll_getch();
        if (c == 0 || c == '\n') break;
        if (c == '*' || c == '/') {
            end = c;
            line = ll_line;
            break;
        }
    }
    if (end == 0) return;
    int after = ll_getch();
    if (after == 0 || (end == '*' && after == '/')) return;
    reader_warning(line,
                   "comment ends early, at the inner '%c' on this line: a \"/*\" comment ends at its "
                   "first '*' or '/' and the character after it, so what follows is read as grammar",
                   end);
}

void ll_init(void) {
    ll_lines.clear();
    ll_piece_open = 0;
    ll_line = 0;
}

void ll_reset(void) {
    ll_cptr = 0;
    ll_lines.clear();
    ll_piece_open = 0;
    ll_line = 0;
}

void ll_setbuf(str s) {
    if (!s) return;
    // The buffer's text ends at its first NUL, as a C string would.
    size_t len = strlen(ll_lines.c_str());
    // Text handed in without a stream is the first line.
    if (ll_line == 0) ll_line = 1;
    ll_lines.resize(len);
    ll_lines.append(s);
}

str ll_getbuf(void) {
    const char *t = ll_lines.c_str();
    size_t n = strlen(t);
    return copy_range(t, n);
}

str ll_getstr(str *chunk, int nchunks, int len) {
    size_t cap = len > 0 ? (size_t) len : 1;
    char *r = (char *) checked_malloc(cap);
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

}  // extern "C"
