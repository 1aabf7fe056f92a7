// capture.h - internal state of the capture buffer (capture.cpp).  The
// public globals (def_buffer, def_ptr, def_copy) and the def_* calls are
// declared in fgc.h.
#pragma once
#include <fgc.h>

#include <cstddef>

// Most characters one capture records; the rest is dropped silently.
constexpr int DEF_LIMIT = 32000;

extern size_t def_cap;  // bytes allocated for def_buffer (0 when none)

// No capture: def_buffer and def_ptr null, def_copy 0.  Buffers handed out
// before stay with their owners.
void capture_reset(void);
