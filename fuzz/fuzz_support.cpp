#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>

void fail(const char* what, const QString& detail) {
    std::fprintf(stderr, "\n*** invariant broken: %s", what);
    if (!detail.isEmpty())
        std::fprintf(stderr, " (%s)", detail.toUtf8().constData());
    std::fprintf(stderr, "\n");
    std::abort();
}

// Undefined behaviour found in the rules must stop the run like a crash, whatever the
// environment says; the rules library is built without -fno-sanitize-recover.
extern "C" const char* __ubsan_default_options() {
    return "halt_on_error=1:print_stacktrace=1";
}

// Qt is built without frame pointers: allocation stacks deeper than two frames are unwound
// through garbage, each one a new entry in ASan's stack store, and a long run then grows
// without bound and slows down. The stack of a crash itself is not affected.
extern "C" const char* __asan_default_options() {
    return "malloc_context_size=2";
}
