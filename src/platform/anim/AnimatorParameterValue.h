#pragma once

namespace platform {

// The current value of one animator parameter; the parameter's type says which field counts
// (a trigger is a bool that the transition taking it clears).
struct AnimatorParameterValue {
    float number = 0;
    int integer = 0;
    bool flag = false;
};

}  // namespace platform
