// Internal helpers of the compiler, shared by its modules: the runtime's
// (vok_support.h: checked allocation, text copies, name_or_unknown,
// symbol_at, list_die), a copy of a std::string and the name of the
// procedure generated for a symbol.  The flat tables of
// names are in name_hash.h.
#pragma once

#include <fgc.h>

#include <string>

#include "vok_support.h"

// A heap copy of s (checked).
inline char *copy_string(const std::string &s) { return copy_range(s.data(), s.size()); }

// The name of the procedure the generated text gives a symbol: its name
// ("unknown" for none) and the suffix of its kind (extension).
inline std::string procedure_of(symbol *s) { return std::string(name_or_unknown(s)) + extension(s); }
