// Lists: growable arrays of untyped element pointers.  A list owns its
// header and its slot array, never the elements.  Misuse (a missing list)
// is fatal: the message goes to the standard output and the process ends
// with status -1.
//
// The capacity a list reports (_size) follows the capacity rules of lists
// (25 slots at least, doubled by an append to a full list, _next + 25 after
// a prepend to a full one); the slots behind it are held as needed:
// - A list's own array starts at _l and holds its elements and, until it is
//   full, nulls after them.  It grows by doubling.
// - list_copy shares the array instead of copying it: both lists see the
//   same slots, and the array joins the shared store (list_store.h) with
//   the range [lo, hi) of slots that any list has written.  Taking elements
//   off the front (list_drop_front, and list_delete of index 0 on a long
//   list) moves _l on within the array.  An append writes in place when the
//   slot after the list's last element is the first unwritten one (hi), a
//   prepend when the slot before its first is the last unwritten one below
//   lo; anything else copies the list's elements into an array of its own
//   with room at both ends, which joins the store too.  A prepend to a long
//   own array also moves it into the store, with room at the front.
// - A copy of an empty list has no array until its first element.
// - Arrays of the store are freed when the last list made by new_list or
//   list_copy that uses them is destroyed; lists that share an array
//   through a copied header (*a = *b) are not counted, as before.
// - Under the arena (arena.h) headers come from the arena and destroying a
//   list frees nothing.  Otherwise headers come from chunks of their own
//   and a destroyed header is reused (the sanitizer build allocates each).
#include "list_store.h"

#include "arena.h"
#include "vok_support.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <map>

namespace {

const int kMinSlots = 25;
const int kOwnSlots = 3;        // slots of a new list's own array
const int kShiftLimit = 16;     // shorter own lists close a gap or make room by moving

str *alloc_slots(size_t n) { return static_cast<str *>(checked_calloc(n, sizeof(str))); }

// The slots of a copy of an empty list until it gets an element: none of
// its own (a pool copied after its last token was taken is rarely filled
// again).  Reads as one null, like the nulls after a list's elements.
str no_slots[1] = {nullptr};

// Slots the allocator gave an own array.
size_t own_capacity(str *slots) { return slots == no_slots ? 0 : malloc_usable_size(slots) / sizeof(str); }

// A shared array: slots [start, start + cap), of which [lo, hi) have been
// written by some list.
struct Block {
    str *start;
    size_t cap;
    str *lo;
    str *hi;
    long users;  // lists made by new_list or list_copy that use it
};

std::map<str *, Block *> store;  // by start
Block *last = nullptr;           // the block found last

// The block of the store that holds the slots of l, or null for a list
// with an array of its own.
Block *block_of(const list *l) {
    if (store.empty()) return nullptr;
    str *p = l->_l;
    if (last && p >= last->start && p <= last->start + last->cap) return last;
    auto it = store.upper_bound(p);
    if (it == store.begin()) return nullptr;
    --it;
    Block *b = it->second;
    if (p < b->start || p > b->start + b->cap) return nullptr;
    last = b;
    return b;
}

Block *add_block(str *start, size_t cap, str *lo, str *hi, long users) {
    Block *b = new Block{start, cap, lo, hi, users};
    store[start] = b;
    last = b;
    return b;
}

void drop_user(Block *b) {
    if (--b->users > 0) return;
    store.erase(b->start);
    if (last == b) last = nullptr;
    free(b->start);
    delete b;
}

// Gives l an array of its own in the store, with room for `front` more
// elements before its first and `back` more after its last.
void unshare(list *l, Block *b, size_t front, size_t back) {
    size_t n = static_cast<size_t>(l->_next);
    size_t before = front + n / 2 + 4, cap = before + n + back + n / 2 + 4;
    str *slots = alloc_slots(cap);
    if (n > 0) memcpy(slots + before, l->_l, n * sizeof(str));
    add_block(slots, cap, slots + before, slots + before + n, 1);
    if (b) drop_user(b);
    l->_l = slots + before;
}

// Makes room in l's own array for one more element.
void grow_own(list *l) {
    // An own array has kOwnSlots slots at least.
    if (l->_next < kOwnSlots && l->_l != no_slots) return;
    size_t cap = own_capacity(l->_l);
    if (static_cast<size_t>(l->_next) + 1 <= cap) return;
    size_t want = cap * 2 < 8 ? 8 : cap * 2;
    str *slots = static_cast<str *>(checked_realloc(l->_l == no_slots ? nullptr : l->_l, want * sizeof(str)));
    memset(slots + l->_next, 0, (own_capacity(slots) - static_cast<size_t>(l->_next)) * sizeof(str));
    l->_l = slots;
}

// The capacity that the list reports after an append to a full list.
void list_resize(list *l) {
    if (l == nullptr || l->_size < 1) list_die("list_resize\n");
    l->_size *= 2;
}

#if defined(__SANITIZE_ADDRESS__)
#define VOK_OWN_HEADERS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VOK_OWN_HEADERS 0
#endif
#endif
#ifndef VOK_OWN_HEADERS
#define VOK_OWN_HEADERS 1
#endif

// Headers outside the arena come from chunks of kChunkHeaders, without the
// allocator's overhead per block (a parser makes several per rule call); a
// destroyed header is reused.  The sanitizer build takes each from the
// allocator, so that its checks see them.
const int kChunkHeaders = 1024;
list *spare_headers = nullptr;  // destroyed headers, linked through _l
list *chunk_next = nullptr;     // the unused rest of the newest chunk
int chunk_left = 0;

list *new_header() {
    if (vok_arena_on() || !VOK_OWN_HEADERS) return static_cast<list *>(record_alloc(sizeof(list)));
    if (list *l = spare_headers) {
        spare_headers = reinterpret_cast<list *>(l->_l);
        return l;
    }
    if (chunk_left == 0) {
        chunk_next = static_cast<list *>(checked_malloc(kChunkHeaders * sizeof(list)));
        chunk_left = kChunkHeaders;
    }
    chunk_left--;
    return chunk_next++;
}

void drop_header(list *l) {
    if (!VOK_OWN_HEADERS) {
        free(l);
        return;
    }
    l->_l = reinterpret_cast<str *>(spare_headers);
    l->_next = 0;
    l->_size = 0;
    spare_headers = l;
}

}  // namespace

void list_drop_front(list *l, int n) {
    if (l == nullptr || n <= 0) return;
    if (n > l->_next) n = l->_next;
    if (n == 0) return;
    if (!block_of(l)) {
        // The array joins the store: the slots before _l stay behind.
        add_block(l->_l, own_capacity(l->_l), l->_l, l->_l + l->_next, 1);
    }
    l->_l += n;
    l->_next -= n;
}

extern "C" {

list *new_list_size(int size) {
    if (size < kMinSlots) size = kMinSlots;
    list *l = new_header();
    l->_l = alloc_slots(kOwnSlots);
    l->_next = 0;
    l->_size = size;
    return l;
}

list *new_list(void) { return new_list_size(kMinSlots); }

list *list_copy(list *l) {
    if (l == nullptr) list_die(" copy of non-existing list\n");
    int size = l->_next + 5 < kMinSlots ? kMinSlots : l->_next + 5;
    if (l->_next == 0) {
        list *c = new_header();
        c->_l = no_slots;
        c->_next = 0;
        c->_size = size;
        return c;
    }
    Block *b = block_of(l);
    if (!b) b = add_block(l->_l, own_capacity(l->_l), l->_l, l->_l + l->_next, 1);
    b->users++;
    list *c = new_header();
    c->_l = l->_l;
    c->_next = l->_next;
    c->_size = size;
    return c;
}

void list_destroy(list *l) {
    if (l == nullptr) list_die(" free of non-existing list\n");
    if (vok_arena_on()) return;
    if (Block *b = block_of(l))
        drop_user(b);
    else if (l->_l != no_slots)
        free(l->_l);
    drop_header(l);
}

void list_append(list *l, str obj) {
    if (l == nullptr) list_die(" add to non-existing list\n");
    if (l->_next >= l->_size) list_resize(l);
    if (Block *b = block_of(l)) {
        str *at = l->_l + l->_next;
        if (at != b->hi || at + 1 >= b->start + b->cap) {
            unshare(l, b, 0, static_cast<size_t>(l->_next) + 1);
            b = last;
            at = l->_l + l->_next;
        }
        *at = obj;
        b->hi = at + 1;
    } else {
        grow_own(l);
        l->_l[l->_next] = obj;
    }
    l->_next++;
}

void list_prepend(list *l, str obj) {
    if (l == nullptr) list_die(" prepend to non-existing list\n");
    // The reported capacity: unchanged while there is room, else _next + 25.
    if (l->_size < l->_next + 1) l->_size = l->_next + kMinSlots;
    Block *b = block_of(l);
    if (!b && l->_next >= kShiftLimit) {
        // A long own array would move every element for each prepend: it
        // joins the store with room before its first element instead, so a
        // run of prepends costs as much as a run of appends.
        str *own = l->_l;
        unshare(l, nullptr, static_cast<size_t>(l->_next) + 1, 0);
        free(own);
        b = last;
    }
    if (b) {
        if (l->_l != b->lo || l->_l == b->start) {
            unshare(l, b, static_cast<size_t>(l->_next) + 1, 0);
            b = last;
        }
        l->_l--;
        *l->_l = obj;
        b->lo = l->_l;
    } else {
        grow_own(l);
        memmove(l->_l + 1, l->_l, static_cast<size_t>(l->_next) * sizeof(str));
        l->_l[0] = obj;
    }
    l->_next++;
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
    Block *b = block_of(tks);
    if (f == 0 && (b || tks->_next > kShiftLimit)) {
        list_drop_front(tks, 1);
        return;
    }
    // Others may see these slots: move this list's elements out first.
    if (b) unshare(tks, b, 0, 0);
    for (int i = f + 1; i < tks->_next; i++) tks->_l[i - 1] = tks->_l[i];
    tks->_next--;
    tks->_l[tks->_next] = nullptr;
    if (b) last->hi = tks->_l + tks->_next;  // the new array is this list's alone
}

void list_fatal(str s) {
    printf("FATAL:%s", s ? s : "");
    fflush(stdout);
}

}  // extern "C"
