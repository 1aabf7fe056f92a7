// Helpers of the compiler's flat name tables (the scanner's names, the
// symbol table's index): the hash of a name and a store for their texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

// The hash of a name taken a character at a time, for a reader that hashes
// as it scans: start with kNameHashStart, name_hash_add each character,
// and name_hash_end gives what name_hash gives for the whole text.
constexpr uint32_t kNameHashStart = 2166136261u;
inline uint32_t name_hash_add(uint32_t h, unsigned char c) { return (h ^ c) * 16777619u; }
inline uint32_t name_hash_end(uint32_t h) {
    // Names that differ in their last digits differ in the low bits too.
    h ^= h >> 16;
    h *= 0x85ebca6bu;
    h ^= h >> 13;
    h *= 0xc2b2ae35u;
    return h ^ (h >> 16);
}

// Hashes the text s and sets *len to its length.
inline uint32_t name_hash(const char *s, uint32_t *len) {
    uint32_t h = kNameHashStart;
    const char *p = s;
    for (; *p; p++) h = name_hash_add(h, static_cast<unsigned char>(*p));
    *len = static_cast<uint32_t>(p - s);
    return name_hash_end(h);
}

// The slots of an open-addressing table over names kept elsewhere, in a
// vector: each slot holds a name's hash and its index there, so a probe
// that meets another name rarely has to look at it.
class NameSlots {
public:
    // The index of a name with this hash for which same(index) holds, or -1.
    template <class Same>
    long find(uint32_t hash, Same same) const {
        if (slots_.empty()) return -1;
        size_t mask = slots_.size() - 1;
        for (size_t i = hash & mask; slots_[i]; i = (i + 1) & mask) {
            size_t n = static_cast<size_t>(slots_[i] & 0xffffffffu) - 1;
            if (static_cast<uint32_t>(slots_[i] >> 32) == hash && same(n)) return static_cast<long>(n);
        }
        return -1;
    }
    // Adds the name at index n (the last of n + 1 names) with its hash;
    // hash_of(i) gives the hash of the name at index i when the slots grow.
    template <class HashOf>
    void add(size_t n, uint32_t hash, HashOf hash_of) {
        if ((n + 1) * 2 > slots_.size()) {
            slots_.assign(slots_.empty() ? 64 : slots_.size() * 2, 0);
            for (size_t i = 0; i < n; i++) put(i, hash_of(i));
        }
        put(n, hash);
    }

private:
    void put(size_t n, uint32_t hash) {
        size_t mask = slots_.size() - 1;
        size_t i = hash & mask;
        while (slots_[i]) i = (i + 1) & mask;
        slots_[i] = (static_cast<uint64_t>(hash) << 32) | static_cast<uint64_t>(n + 1);
    }
    std::vector<uint64_t> slots_;  // 0 is free
};

// Copies of texts packed in large blocks, kept as long as the store.
class TextStore {
public:
    // A copy of the len characters of s and a null.
    const char *keep(const char *s, size_t len) {
        if (left_ < len + 1) {
            size_t size = len + 1 > kBlock ? len + 1 : kBlock;
            blocks_.emplace_back(new char[size]);
            at_ = blocks_.back().get();
            left_ = size;
        }
        char *k = at_;
        std::memcpy(k, s, len);
        k[len] = 0;
        at_ += len + 1;
        left_ -= len + 1;
        return k;
    }

private:
    static const size_t kBlock = 65536;
    std::vector<std::unique_ptr<char[]>> blocks_;
    char *at_ = nullptr;
    size_t left_ = 0;
};

// The first position of each name, in a flat hash table with the names'
// texts kept beside it.
class FirstPositions {
public:
    // The position kept for name, or -1.
    int find(const char *name) const {
        uint32_t len;
        uint32_t hash = name_hash(name, &len);
        if (slots_.empty()) return -1;
        size_t mask = slots_.size() - 1;
        for (size_t i = hash & mask; slots_[i].key; i = (i + 1) & mask) {
            const Slot &s = slots_[i];
            if (s.hash == hash && (s.key == name || std::strcmp(s.key, name) == 0)) return s.pos;
        }
        return -1;
    }
    // Keeps pos for name unless the name has a position already, and
    // returns the position kept; a name that stays as it is as long as the
    // table (shared) is not copied.
    int add(const char *name, int pos, bool shared = false) {
        uint32_t len;
        uint32_t hash = name_hash(name, &len);
        if ((count_ + 1) * 2 > slots_.size()) grow();
        size_t mask = slots_.size() - 1;
        size_t i = hash & mask;
        for (; slots_[i].key; i = (i + 1) & mask)
            if (slots_[i].hash == hash && (slots_[i].key == name || std::strcmp(slots_[i].key, name) == 0))
                return slots_[i].pos;
        slots_[i] = Slot{shared ? name : text_.keep(name, len), hash, pos};
        count_++;
        return pos;
    }
    void clear() {
        std::vector<Slot>().swap(slots_);
        count_ = 0;
        text_ = TextStore();
    }

private:
    struct Slot {
        const char *key;  // null: a free slot
        uint32_t hash;
        int pos;
    };
    void grow() {
        std::vector<Slot> old;
        old.swap(slots_);
        slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{nullptr, 0, 0});
        size_t mask = slots_.size() - 1;
        for (const Slot &s : old) {
            if (!s.key) continue;
            size_t i = s.hash & mask;
            while (slots_[i].key) i = (i + 1) & mask;
            slots_[i] = s;
        }
    }
    std::vector<Slot> slots_;
    size_t count_ = 0;
    TextStore text_;
};
