#pragma once

#include <string>

// Seconds as "mm:ss": the minutes and seconds of the hours-minutes-seconds form, two digits
// each (hours are dropped, so 3725 s reads "02:05"). Fractions of a second are dropped;
// negative values read as "00:00".
std::string FormatMinutesSeconds(double seconds);
