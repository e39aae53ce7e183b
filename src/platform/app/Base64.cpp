/*
 * Turns bytes into Base64 text and back, three bytes to four characters. Both directions gather a
 * group into one 24-bit number, first item in the highest bits, and slice it from there. Decoding
 * accepts only what the encoder writes, so foreign characters, line breaks or missing padding give
 * no result, not a partial one.
 */
#include "platform/app/Base64.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace rimshot {

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kNotInAlphabet = -1;

std::array<int, 256> MakeDecodeTable() {
    std::array<int, 256> table{};
    table.fill(kNotInAlphabet);
    for (size_t i = 0; i < kAlphabet.size(); ++i) {
        // The cast keeps bytes above 127 from becoming negative indexes where char is signed.
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int>(i);
    }
    return table;
}

// The six-bit values of a group of four characters (padding counts as 0); false on a foreign character.
bool ReadGroup(std::string_view group, size_t padding, uint32_t& bits) {
    static const std::array<int, 256> table = MakeDecodeTable();
    bits = 0;
    for (size_t i = 0; i < 4; ++i) {
        const int value = i < 4 - padding ? table[static_cast<unsigned char>(group[i])] : 0;
        if (value == kNotInAlphabet) {
            return false;
        }
        bits = (bits << 6) | static_cast<uint32_t>(value);
    }
    return true;
}

// Counts two at most: a third '=' stays in the data, where ReadGroup refuses it as foreign.
size_t PaddingOf(std::string_view text) {
    size_t padding = 0;
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') {
        ++padding;
    }
    return padding;
}

} // namespace

std::string EncodeBase64(std::string_view bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t count = std::min<size_t>(3, bytes.size() - i);
        uint32_t bits = 0;
        for (size_t k = 0; k < 3; ++k) {
            bits = (bits << 8) | (k < count ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        }
        for (size_t k = 0; k < 4; ++k) {
            // A group of count bytes fills count + 1 characters. The single byte 0x4D gives bits
            // 0x4D0000, so the values 19 and 16, then padding: "TQ==".
            text.push_back(k <= count ? kAlphabet[(bits >> (18 - 6 * k)) & 0x3F] : '=');
        }
    }
    return text;
}

std::optional<std::string> DecodeBase64(std::string_view text) {
    // Empty text passes and decodes to an empty string.
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    const size_t padding = PaddingOf(text);
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        const size_t groupPadding = last ? padding : 0;
        uint32_t bits = 0;
        if (!ReadGroup(text.substr(i, 4), groupPadding, bits)) {
            return std::nullopt;
        }
        // Canonical only: the bits that padding leaves over are zero.
        if ((groupPadding == 1 && (bits & 0xFF) != 0) || (groupPadding == 2 && (bits & 0xFFFF) != 0)) {
            // "TR==" ends here: its bits are 0x4D1000, and the low sixteen are not zero.
            return std::nullopt;
        }
        for (size_t k = 0; k < 3 - groupPadding; ++k) {
            bytes.push_back(static_cast<char>((bits >> (16 - 8 * k)) & 0xFF));
        }
    }
    return bytes;
}

} // namespace rimshot
