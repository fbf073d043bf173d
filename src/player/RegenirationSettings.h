#pragma once

#include "platform/data/RecordFields.h"

namespace Kestrune {

// Regeneration: after `time` quiet seconds, `value` hit points every `interval` seconds.
struct RegenirationSettings {
    float interval = 1;
    int value = 10;
    float time = 3;

    static void Describe(platform::RecordFields<RegenirationSettings>& f) {
        f.Field("interval", &RegenirationSettings::interval)
            .Field("value", &RegenirationSettings::value)
            .Field("time", &RegenirationSettings::time);
    }
};

}  // namespace Kestrune
