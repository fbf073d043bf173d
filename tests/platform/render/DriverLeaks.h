#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

// The GL driver (Mesa, loaded and unloaded by SDL) and fontconfig keep one-time allocations
// that the leak checker cannot even name once the driver is unloaded. While one of these
// exists, allocations are not counted as leaks; everything else in the suite still is.
class DriverLeaksIgnored {
public:
    DriverLeaksIgnored() {
#if defined(__SANITIZE_ADDRESS__)
        __lsan_disable();
#endif
    }
    ~DriverLeaksIgnored() {
#if defined(__SANITIZE_ADDRESS__)
        __lsan_enable();
#endif
    }
    DriverLeaksIgnored(const DriverLeaksIgnored&) = delete;
    DriverLeaksIgnored& operator=(const DriverLeaksIgnored&) = delete;
};
