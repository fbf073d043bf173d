/*
 * Rounds down to whole seconds, then takes minutes and seconds by remainder.
 */
#include "game/TimeFormat.h"

#include <cmath>
#include <cstdio>

std::string FormatMinutesSeconds(double seconds) {
    // The small addition absorbs rounding error: 59.9999999 reads "01:00", not "00:59".
    const long long whole = seconds > 0 ? static_cast<long long>(std::floor(seconds + 1e-6)) : 0;
    char text[16];
    std::snprintf(text, sizeof text, "%02lld:%02lld", (whole / 60) % 60, whole % 60);
    return text;
}
