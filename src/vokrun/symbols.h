// The runtime's names as the in-memory compiled parser sees them.
#pragma once

struct RuntimeSymbol {
    const char *name;
    void *address;
};

// Every routine and global that vok.h declares, ended by a null name.  The
// parser and the detector sources reach the runtime linked into vokrun
// through these.
const RuntimeSymbol *runtime_symbols();

// The reference detector library (vokdetect.h), ended by a null name, each
// under its own name.  A detector source may define any of them itself;
// the ones it does not define reach these.
const RuntimeSymbol *detector_library_symbols();
