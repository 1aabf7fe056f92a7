#include "arena.h"

#include "vok_support.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/mman.h>
#include <utility>
#include <vector>

namespace {

// A run of blocks that records are cut from, one after the other.
struct Bump {
    char *next = nullptr;  // the free part of the current block
    size_t left = 0;
    size_t made = 0;       // blocks made so far
};
Bump records;  // every record, but for the ones below
Bump apart;    // records kept together, apart from the rest (vok_arena_alloc_apart)
const size_t kBlock = 1 << 20;
const size_t kLargeBlock = 4 << 20;  // after kSmallBlocks blocks
const size_t kSmallBlocks = 16;
char empty[] = "";

// The blocks of the arena by address, and the one found last.
std::vector<std::pair<char *, size_t>> blocks;
size_t last = 0;

bool in_arena(const char *p) {
    if (blocks.empty()) return false;
    auto in = [p](const std::pair<char *, size_t> &b) { return p >= b.first && p < b.first + b.second; };
    if (in(blocks[last])) return true;
    auto it = std::upper_bound(blocks.begin(), blocks.end(), p,
                               [](const char *q, const std::pair<char *, size_t> &b) { return q < b.first; });
    if (it == blocks.begin()) return false;
    --it;
    if (!in(*it)) return false;
    last = static_cast<size_t>(it - blocks.begin());
    return true;
}

// Counts the block [b, b + size) in the arena.
void keep_block(char *b, size_t size) {
    std::pair<char *, size_t> block(b, size);
    blocks.insert(std::upper_bound(blocks.begin(), blocks.end(), block), block);
    last = 0;
}

// n bytes of b at a multiple of align (a power of two).
char *take(Bump &b, size_t n, size_t align) {
    size_t pad = (0 - reinterpret_cast<size_t>(b.next)) & (align - 1);
    if (pad + n > b.left) {
        size_t size = n > kBlock / 4 ? n : kBlock;
        char *next = nullptr;
        if (b.made >= kSmallBlocks && size == kBlock) size = kLargeBlock;
        if (b.made > 0 && (size == kBlock || size == kLargeBlock)) {
            // A run that filled its first block fills the next ones too:
            // map all their pages at once rather than one fault at a time.
            void *m = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
            if (m != MAP_FAILED) next = static_cast<char *>(m);
        }
        if (!next) next = static_cast<char *>(std::malloc(size));
        if (!next) out_of_memory();
        b.next = next;
        b.left = size;
        b.made++;
        pad = 0;
        keep_block(next, size);
    }
    char *p = b.next + pad;
    b.next += pad + n;
    b.left -= pad + n;
    return p;
}

// The name blocks by address, each with its cells.
std::vector<VokNameBlock> name_blocks;
Bump names;  // the current name block (its blocks are made below, not by take)
const size_t kNameBlock = 1 << 20;

}  // namespace

bool vok_arena_is_on = false;
VokNameBlock vok_name_blocks_last[2];

char *vok_arena_name(const char *s, size_t len) {
    size_t n = (len + 1 + 3) & ~size_t{3};  // the next name starts at a multiple of 4
    if (n > names.left) {
        size_t size = n > kNameBlock ? n : kNameBlock;
        // Both come from the system untouched: a page costs memory once a
        // name or a cell is written to it.
        char *b = static_cast<char *>(std::malloc(size));
        uint32_t *cells = static_cast<uint32_t *>(std::calloc(size / 4, sizeof(uint32_t)));
        if (!b || !cells) out_of_memory();
        VokNameBlock nb;
        nb.start = reinterpret_cast<uintptr_t>(b);
        nb.end = nb.start + size;
        nb.cells = cells;
        name_blocks.insert(std::upper_bound(name_blocks.begin(), name_blocks.end(), nb,
                                            [](const VokNameBlock &x, const VokNameBlock &y) { return x.start < y.start; }),
                           nb);
        // The names are texts of the arena: records made with them share them.
        keep_block(b, size);
        names.next = b;
        names.left = size;
        names.made++;
    }
    char *c = names.next;
    std::memcpy(c, s, len);
    c[len] = 0;
    names.next += n;
    names.left -= n;
    return c;
}

uint32_t *vok_arena_name_cell_slow(const char *p) {
    uintptr_t at = reinterpret_cast<uintptr_t>(p);
    auto it = std::upper_bound(name_blocks.begin(), name_blocks.end(), at,
                               [](uintptr_t a, const VokNameBlock &b) { return a < b.start; });
    if (it == name_blocks.begin()) return nullptr;
    --it;
    if (at >= it->end) return nullptr;
    vok_name_blocks_last[1] = vok_name_blocks_last[0];
    vok_name_blocks_last[0] = *it;
    return (at & 3) == 0 ? &it->cells[(at - it->start) >> 2] : nullptr;
}

extern "C" void vok_arena_begin(void) { vok_arena_is_on = true; }

void *vok_arena_alloc(size_t n) { return take(records, n, alignof(void *)); }

void *vok_arena_alloc_apart(size_t n) { return take(apart, n, alignof(void *)); }

char *vok_arena_text(const char *s) {
    // A text in the arena lives as long as the process and is never
    // changed: it is shared, like the empty text (asked for with every
    // symbol that has no value: answered first).
    if (!*s) return empty;
    if (in_arena(s)) return const_cast<char *>(s);
    size_t n = std::strlen(s) + 1;
    char *c = take(records, n, 1);
    std::memcpy(c, s, n);
    return c;
}
