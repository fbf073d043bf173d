#pragma once

#include <string>
#include <vector>

namespace platform {

// A sound made by code: mono samples in -1..1 at sampleRate per second.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;  // samples per second [Limit: > 0]
    std::vector<float> samples;
    // Duration in seconds.
    float length() const {
        return static_cast<float>(samples.size()) / static_cast<float>(sampleRate);
    }
};

}  // namespace platform
