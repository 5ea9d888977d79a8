#include "engine/foundation/ProcessEnd.h"

#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#define TESSALY_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define TESSALY_LEAK_CHECK 1
#endif
#endif

#ifdef TESSALY_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

namespace tessaly {

void endProcess(int code)
{
    std::fflush(nullptr);
#ifdef TESSALY_LEAK_CHECK
    // Ends the process itself when it finds a leak (and leak detection is on).
    __lsan_do_leak_check();
#endif
    std::_Exit(code);
}

} // namespace tessaly
