// Helpers of the compiler's flat name tables (the scanner's names, the
// symbol table's index): the hash of a name and a store for their texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

// Hashes the text s and sets *len to its length.
inline uint32_t name_hash(const char *s, uint32_t *len) {
    uint32_t h = 2166136261u;
    const char *p = s;
    for (; *p; p++) h = (h ^ static_cast<unsigned char>(*p)) * 16777619u;
    *len = static_cast<uint32_t>(p - s);
    // Names that differ in their last digits differ in the low bits too.
    h ^= h >> 16;
    h *= 0x85ebca6bu;
    h ^= h >> 13;
    h *= 0xc2b2ae35u;
    return h ^ (h >> 16);
}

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
