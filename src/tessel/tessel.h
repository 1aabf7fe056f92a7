/*
 * tessel.h - the least client layer for a Tessel kernel server.
 *
 * kelExec (fgc.h) sends each statement of the KEL table through
 * Zdorequest.  This layer gives it something to send to: a session either
 * writes every statement to a stream or hands it to a callback that the
 * embedding program registers.  It does not talk to a server.  A program
 * that has the real database client library links that library instead of
 * this layer; kelExec needs nothing from a client but a session handle and
 * Zdorequest(session, statement).
 *
 * Valid C89 (gnu89) and C++; every name has C linkage.  The session type is
 * the one fgc.h names Zsession (a pointer to struct ZSESSION).
 */
#ifndef TESSEL_H
#define TESSEL_H

#include <stdio.h>

#ifdef __cplusplus
extern "C" {
#endif

struct ZSESSION;

/* Receives one statement text; data is the pointer given at opening. */
typedef void (*Zhandler)(void *data, char *statement);

/* A session that writes each statement to o, exactly as given (the
   statements of the KEL table end in ";\n").  Null when o is null. */
struct ZSESSION *Zopen_stream(FILE *o);

/* A session that calls f(data, statement) for each statement.  Null when
   f is null. */
struct ZSESSION *Zopen_handler(Zhandler f, void *data);

/* Sends one statement over the session.  Returns 0 when it was delivered,
   -1 for a null session or a null statement (nothing is delivered). */
int Zdorequest(struct ZSESSION *mid, char *statement);

/* Number of statements delivered over the session so far (0 for null). */
long Zrequests(struct ZSESSION *mid);

/* Ends a session and releases it; the stream of Zopen_stream is flushed,
   not closed.  A null session is ignored. */
void Zclose(struct ZSESSION *mid);

#ifdef __cplusplus
}
#endif

#endif /* TESSEL_H */
