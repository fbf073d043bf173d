#include "platform/core/Utf8.h"

namespace platform {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

struct Lead {
    int length;               // bytes in the whole sequence; 0 = never a lead byte
    unsigned char second[2];  // the range the second byte must fall in
};

Lead LeadOf(unsigned char b) {
    if (b < 0x80)
        return {1, {0, 0}};
    if (b >= 0xC2 && b <= 0xDF)
        return {2, {0x80, 0xBF}};
    if (b == 0xE0)
        return {3, {0xA0, 0xBF}};  // below A0 is overlong
    if (b == 0xED)
        return {3, {0x80, 0x9F}};  // above 9F is a surrogate
    if (b >= 0xE1 && b <= 0xEF)
        return {3, {0x80, 0xBF}};
    if (b == 0xF0)
        return {4, {0x90, 0xBF}};  // below 90 is overlong
    if (b >= 0xF1 && b <= 0xF3)
        return {4, {0x80, 0xBF}};
    if (b == 0xF4)
        return {4, {0x80, 0x8F}};  // above 8F is past U+10FFFF
    return {0, {0, 0}};
}

// Length of the well-formed sequence at `at`, or -(bytes of its ill-formed prefix) (>= 1).
int SequenceAt(std::string_view text, size_t at) {
    const Lead lead = LeadOf(static_cast<unsigned char>(text[at]));
    if (lead.length == 0)
        return -1;
    for (int i = 1; i < lead.length; ++i) {
        if (at + i >= text.size())
            return -i;
        const auto b = static_cast<unsigned char>(text[at + i]);
        const unsigned char lo = i == 1 ? lead.second[0] : 0x80;
        const unsigned char hi = i == 1 ? lead.second[1] : 0xBF;
        if (b < lo || b > hi)
            return -i;
    }
    return lead.length;
}

}  // namespace

std::string ValidUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        const int n = SequenceAt(text, at);
        if (n > 0) {
            out.append(text.substr(at, static_cast<size_t>(n)));
            at += static_cast<size_t>(n);
        } else {
            out.append(kReplacement);
            at += static_cast<size_t>(-n);
        }
    }
    return out;
}

bool IsValidUtf8(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        const int n = SequenceAt(text, at);
        if (n < 0)
            return false;
        at += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace platform
