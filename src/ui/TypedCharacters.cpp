/*
 * Splits on UTF-8 lead bytes; a continuation byte with nothing before it becomes an entry of its
 * own.
 */
#include "ui/TypedCharacters.h"

std::vector<std::string> TypedCharacters(const std::string& text) {
    std::vector<std::string> out;
    for (const char byte : text) {
        // Continuation bytes have the form 10xxxxxx. In C3 A9, C3 masks to C0 and starts an entry,
        // A9 masks to 80 and joins it.
        const bool continuation = (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
        if (continuation && !out.empty()) {
            out.back() += byte;
        } else {
            out.emplace_back(1, byte);
        }
    }
    return out;
}
