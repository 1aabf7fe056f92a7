// The fixture and small helpers of the runtime's pool and trace tests:
// tracing off and an empty trace stack before and after each test.
#pragma once

#include <gtest/gtest.h>
#include <vok.h>

#include <string>
#include <utility>
#include <vector>

#include "trace.h"

class Runtime : public ::testing::Test {
  protected:
    void SetUp() override {
        debug = 0;
        vok_trace_reset();
    }
    void TearDown() override {
        debug = 0;
        vok_trace_reset();
    }
};

inline str S(const char *s) { return const_cast<str>(s); }

inline symbol *token(const char *type, const char *value) { return new_sym(TYPE_STR, S(type), S(value)); }

inline list *pool(const std::vector<std::pair<const char *, const char *>> &tokens) {
    list *l = new_list();
    for (auto &[t, v] : tokens) list_append(l, reinterpret_cast<str>(token(t, v)));
    return l;
}

inline symbol *at(list *l, int i) { return reinterpret_cast<symbol *>(list_at(l, i)); }

// The pool as "type=value type=value ...".
inline std::string contents(list *l) {
    std::string s;
    for (int i = 0; i < list_count(l); i++) {
        if (i) s += " ";
        s += std::string(at(l, i)->_name) + "=" + at(l, i)->_value;
    }
    return s;
}
