// The KEL statement buffer: every statement the query compiler emits is
// formatted into one line of text and kept, in emission order, in one
// process-wide table, which can be printed, sent to a kernel session, or
// emptied.  Fresh variable names come from one run-wide counter.
//
// Statements and names are built in growing strings: what fits the classic
// sizes (a 4000-byte statement, a 100-byte name) comes out the same, and
// longer texts are kept whole instead of overrunning anything.
#include "kel.h"
#include "fgc_support.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tessel.h"

char *kelprg[kelbuf::kSlots];
int keltop = 0;
int oldkeltop = 0;

namespace kelbuf {
long long varCounter = 1;
}  // namespace kelbuf

namespace {

const char kOverflow[] = "KEL table overflow\n";
// A base name longer than this ends the process (status -1, no message).
const size_t kMaxBase = 90;
// Bytes of the buffer that kelVoid writes a statement head into.
const size_t kHeadBuffer = 4000;

// The head of a statement: the operation alone for a left-hand side that
// begins with "void", "lhs :=" for the operation "assign", else
// "lhs := op".
std::string head_of(const char *lhs, const char *op) {
    lhs = text_or(lhs, "unknown");
    op = text_or(op, "unknown");
    if (strncmp(lhs, "void", 4) == 0) return op;
    std::string h = lhs;
    if (strcmp(op, "assign") == 0) return h + " :=";
    return h + " := " + op;
}

// keltop and oldkeltop are public: the slots they mark are read within the
// statements the table can hold, whatever they were set to.
int slot_bound(int i) { return i < 0 ? 0 : (i > kelbuf::kKept ? kelbuf::kKept : i); }

}  // namespace

void kel_reset(void) {
    for (int i = 0; i < kelbuf::kSlots; i++) {
        free(kelprg[i]);
        kelprg[i] = nullptr;
    }
    keltop = 0;
    oldkeltop = 0;
    kelbuf::varCounter = 1;
}

extern "C" {

// Writes the head of a KEL statement into buf: "x := op", "x :=" (assign)
// or "op" (a "void" left-hand side).
void kelVoid(char *buf, char *lhs, char *op, char *, char *) {
    // The caller's buffer is a statement buffer of kHeadBuffer bytes: a
    // longer head is cut there rather than written past its end.
    if (buf == nullptr) return;
    std::string h = head_of(lhs, op);
    size_t n = h.size() < kHeadBuffer - 1 ? h.size() : kHeadBuffer - 1;
    memcpy(buf, h.data(), n);
    buf[n] = '\0';
}

// Keeps one KEL statement with up to three arguments:
//   bat3 := kunion(doc_e1, doc_e2);
//   x := op;          (no argument)
//   x := int(0);      (one)
void kel(char *lhs, char *op, char *a1, char *a2, char *a3) {
    std::string s = head_of(lhs, op);
    if (a1 != nullptr) {
        s += "(";
        s += a1;
        if (a2 != nullptr) {
            s += ", ";
            s += a2;
        }
        if (a3 != nullptr) {
            s += ", ";
            s += a3;
        }
        s += ")";
    }
    s += ";\n";
    kelKeep(const_cast<char *>(s.c_str()));
}

// Keeps one KEL statement with a null-ended argument array:
//   x := op(a, b, c);
void kelVarArg(char *lhs, char *op, char **a1) {
    // An empty array (or none) gives an empty argument list: "op();".
    std::string s = head_of(lhs, op);
    s += "(";
    if (a1 != nullptr) {
        for (int i = 0; a1[i] != nullptr; i++) {
            if (i > 0) s += ", ";
            s += a1[i];
        }
    }
    s += ");\n";
    kelKeep(const_cast<char *>(s.c_str()));
}

void kelKeep(char *s) {
    if (keltop >= kelbuf::kKept) {
        free(kelprg[kelbuf::kKept]);
        kelprg[kelbuf::kKept] = copy_string(kOverflow);
        keltop = kelbuf::kKept;
        return;
    }
    keltop = slot_bound(keltop);
    free(kelprg[keltop]);  // a slot given up by lowering keltop
    kelprg[keltop] = copy_string(s ? s : "");
    keltop++;
}

// Writes the kept statements from oldkeltop on, one per line as kept.
void kelPrint(FILE *o) {
    if (o == nullptr) return;
    for (int i = slot_bound(oldkeltop); i < slot_bound(keltop); i++)
        if (kelprg[i] != nullptr) fprintf(o, "%s", kelprg[i]);
}

void kelExec(Zsession mid) {
    for (int i = slot_bound(oldkeltop); i < slot_bound(keltop); i++)
        if (kelprg[i] != nullptr) Zdorequest(mid, kelprg[i]);
}

void kelCacheShuffle(void) {
    // Statements below oldkeltop are released, those above it cleared; the
    // cleared texts are released as well (nothing else refers to them).
    int end = slot_bound(keltop) > slot_bound(oldkeltop) ? slot_bound(keltop) : slot_bound(oldkeltop);
    for (int i = 0; i < end; i++) {
        free(kelprg[i]);
        kelprg[i] = nullptr;
    }
    keltop = oldkeltop = 0;
}

char *newVar(char *base) {
    if (base != nullptr && strlen(base) > kMaxBase) exit(-1);
    std::string s = base ? base : "V";
    s += std::to_string(kelbuf::varCounter++);
    return copy_string(s);
}

char *newBat(char *head, char *tail) {
    return copy_string(std::string(head ? head : "nil") + "_" + (tail ? tail : "nil"));
}

char *mc(char *t) { return copy_string(std::string("[") + (t ? t : "") + "]"); }

char *ms(char *t) { return copy_string(std::string("{") + (t ? t : "") + "}"); }

}  // extern "C"
