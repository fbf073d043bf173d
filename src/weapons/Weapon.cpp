#include "weapons/Weapon.h"

#include <random>

namespace Kestrune {

Weapon::Weapon() : id(NewGuid()) {}

std::string Weapon::NewGuid() {
    // Identity only, never game behaviour: a draw outside the seeded game random keeps runs
    // with the same seed identical.
    static std::mt19937_64 generator{std::random_device{}()};
    static constexpr char kHex[] = "0123456789abcdef";
    std::string guid;
    guid.reserve(36);
    uint64_t bits = generator();
    int left = 16;
    for (int i = 0; i < 32; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20)
            guid += '-';
        if (left == 0) {
            bits = generator();
            left = 16;
        }
        guid += kHex[bits & 0xf];
        bits >>= 4;
        --left;
    }
    return guid;
}

}  // namespace Kestrune
