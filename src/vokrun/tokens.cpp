// Reads the token file: one token a line, "type<TAB>value".
#include "tokens.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// Only spaces, tabs and CR count as blank. An empty span is blank too, so an empty line is
// skipped.
bool is_blank_line(const char *s, size_t n) {
    for (size_t i = 0; i < n; i++)
        if (s[i] != ' ' && s[i] != '\t' && s[i] != '\r') return false;
    return true;
}

}  // namespace

bool unescape_value(const char *s, size_t n, std::string &out, TokenFileError &err) {
    out.clear();
    out.reserve(n);
    for (size_t i = 0; i < n; i++) {
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        if (++i == n) {
            err.text = "backslash at the end of the value";
            return false;
        }
        switch (s[i]) {
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        case '\\': out += '\\'; break;
        default:
            err.text = std::string("unknown escape \\") + s[i] + " in the value (\\t, \\n and \\\\ are known)";
            return false;
        }
    }
    return true;
}

// token-line : type TAB value (NL | CR NL | end of file)
bool read_tokens(FILE *in, list *pool, TokenFileError &err) {
    char *line = nullptr;
    size_t cap = 0;
    long number = 0;
    std::string value;
    bool ok = true;
    errno = 0;
    // getline grows the buffer as needed and returns the byte count. That count can include NUL
    // bytes, which a C string would cut off, hence the memchr check.
    for (ssize_t got; (got = getline(&line, &cap, in)) >= 0;) {
        number++;
        size_t n = (size_t) got;
        if (memchr(line, '\0', n)) {
            err.line = number;
            err.text = "NUL byte in the line";
            ok = false;
            break;
        }
        // LF is stripped, then CR, so both line ends are accepted. A last line with no LF is kept
        // whole.
        if (n > 0 && line[n - 1] == '\n') n--;
        if (n > 0 && line[n - 1] == '\r') n--;
        // Comment and blank lines are skipped but still counted, so messages give the file's real
        // line numbers.
        if (line[0] == '#' || is_blank_line(line, n)) continue;
        // The first tab splits the type from the value, so later tabs belong to the value.
        // Example: id TAB x TAB y is type id with the value x TAB y.
        const char *tab = static_cast<const char *>(memchr(line, '\t', n));
        if (!tab) {
            err.line = number;
            err.text = "no tab between the token's type and its value";
            ok = false;
            break;
        }
        if (tab == line) {
            err.line = number;
            err.text = "empty token type";
            ok = false;
            break;
        }
        const char *v = tab + 1;
        if (!unescape_value(v, n - (size_t) (v - line), value, err)) {
            err.line = number;
            ok = false;
            break;
        }
        std::string type(line, (size_t) (tab - line));
        // The token copies both texts.
        putAtomImpl(pool, const_cast<str>(type.c_str()), const_cast<str>(value.c_str()), 0);
    }
    // A read error ends getline just as end of file does, so ferror tells the two apart. EIO is
    // reported when errno was left at 0.
    if (ok && ferror(in)) {
        err.line = 0;
        err.text = strerror(errno ? errno : EIO);
        ok = false;
    }
    free(line);
    return ok;
}
