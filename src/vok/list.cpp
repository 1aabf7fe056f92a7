// Lists: growable arrays of untyped element pointers.  A list owns its
// header and its slot array, never the elements.  Misuse (a missing list)
// is fatal: the message goes to the standard output and the process ends
// with status -1.
#include <vok.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const int kMinSlots = 25;

[[noreturn]] void die(const char *msg) {
    list_fatal(const_cast<str>(msg));
    exit(-1);
}

str *alloc_slots(int n) {
    return static_cast<str *>(calloc(static_cast<size_t>(n), sizeof(str)));
}

// Doubles the capacity; the header stays the same record.
void list_resize(list *l) {
    if (l == nullptr || l->_size < 1) die("list_resize\n");
    int size = l->_size * 2;
    str *slots = alloc_slots(size);
    if (l->_next > 0) memcpy(slots, l->_l, sizeof(str) * static_cast<size_t>(l->_next));
    free(l->_l);
    l->_l = slots;
    l->_size = size;
}

}  // namespace

extern "C" {

list *new_list_size(int size) {
    if (size < kMinSlots) size = kMinSlots;
    list *l = static_cast<list *>(malloc(sizeof(list)));
    l->_l = alloc_slots(size);
    l->_next = 0;
    l->_size = size;
    return l;
}

list *new_list(void) { return new_list_size(kMinSlots); }

list *list_copy(list *l) {
    if (l == nullptr) die(" copy of non-existing list\n");
    list *c = new_list_size(l->_next + 5);
    for (int i = 0; i < l->_next; i++) list_append(c, l->_l[i]);
    return c;
}

void list_destroy(list *l) {
    if (l == nullptr) die(" free of non-existing list\n");
    free(l->_l);
    free(l);
}

void list_append(list *l, str obj) {
    if (l == nullptr) die(" add to non-existing list\n");
    if (l->_next >= l->_size) list_resize(l);
    l->_l[l->_next++] = obj;
}

void list_prepend(list *l, str obj) {
    if (l == nullptr) die(" prepend to non-existing list\n");
    if (l->_size >= l->_next + 1) {
        for (int i = l->_next; i > 0; i--) l->_l[i] = l->_l[i - 1];
        l->_l[0] = obj;
        l->_next++;
        return;
    }
    // Full: a fresh array of _next + 25 slots with obj in front; the
    // header takes it over.
    int size = l->_next + kMinSlots;
    str *slots = alloc_slots(size);
    slots[0] = obj;
    if (l->_next > 0) memcpy(slots + 1, l->_l, sizeof(str) * static_cast<size_t>(l->_next));
    free(l->_l);
    l->_l = slots;
    l->_next++;
    l->_size = size;
}

void list_concat(list *l, list *l1) {
    if (l1 == nullptr) return;
    // Appending a list to itself copies the elements present at the start.
    int n = l1->_next;
    for (int i = 0; i < n; i++) list_append(l, l1->_l[i]);
}

str list_at(list *l, int i) {
    if (l == nullptr || i < 0 || i >= l->_next) return nullptr;
    return l->_l[i];
}

int list_count(list *l) { return l == nullptr ? 0 : l->_next; }

int isEmpty(list *l) { return list_count(l) == 0 ? 1 : 0; }

void list_delete(list *tks, int f) {
    if (tks == nullptr || f < 0 || f >= tks->_next) return;
    for (int i = f + 1; i < tks->_next; i++) tks->_l[i - 1] = tks->_l[i];
    tks->_next--;
    tks->_l[tks->_next] = nullptr;
}

void list_fatal(str s) {
    printf("FATAL:%s", s ? s : "");
    fflush(stdout);
}

}  // extern "C"
