// The token file vokrun parses: one token a line, its type, a tab and its
// value; in the value \t, \n and \\ stand for a tab, a line end and a
// backslash.  Lines that begin with # and lines of blanks only are skipped;
// a line may end in CR LF.
#pragma once
#include <vok.h>

#include <cstdio>
#include <string>

struct TokenFileError {
    long line = 0;     // 1-based; 0 when the stream itself failed
    std::string text;  // what is wrong, as the user reads it
};

// Appends the tokens read from `in` to `pool` in order.  Stops at the first
// faulty line and returns false with `err` set; a read error of the stream
// gives line 0 and the system's reason.
bool read_tokens(FILE *in, list *pool, TokenFileError &err);

// Decodes one value's escapes into `out`; false with `err` set (line left
// 0) on an unknown escape or a backslash at the end.
bool unescape_value(const char *s, size_t n, std::string &out, TokenFileError &err);
