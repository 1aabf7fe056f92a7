// messages.h - the one path of the compiler's messages about a grammar.
// Every error and warning is printed by fgc_message, which hands (line,
// kind, text) to the hook set with fgc_set_message_hook (fgc.h) first and
// prints the message as always unless the hook keeps it off the stream.
//
// The line of a message given while the source is read is the line of the
// token the scanner delivered last (message_line()).  The checks that run
// after the whole source was read give the line where the name concerned
// was first read (first_line()); the scanner records it for every name.
#pragma once
#include <fgc.h>

#include <cstdio>

// Writes marker, text and close to `o` (the message as a user reads it:
// "ERROR: 'x' defined twice\n" is marker "ERROR: ", text "'x' defined
// twice", close "\n") after handing (line, kind, text) to the hook; the
// text is formatted from fmt as by printf.  A hook that returns non-zero
// keeps the message off `o`.
void fgc_message(FILE *o, int line, int kind, const char *marker, const char *close, const char *fmt, ...)
    __attribute__((format(printf, 6, 7)));

// A warning of the source reader or the scanner about text they read
// otherwise than its writer likely meant (a comment that ends early, a line
// end that joins two words): handed to the hook as FGC_MSG_WARNING with its
// line, never printed, so that fgc's own output stays as it always was.
void reader_warning(int line, const char *fmt, ...) __attribute__((format(printf, 2, 3)));

// The line of the token the scanner delivered last: where a message given
// while the source is read belongs.
int message_line(void);

// The line where `name` was first read, or 0 when it never was (kept by the
// scanner with its names, scanner.cpp).
int first_line(const char *name);

// Forgets the first lines recorded so far.
void first_lines_reset(void);

// No hook, no first lines recorded.
void messages_reset(void);
