/*
 * Decodes integers, raw slices and length-prefixed text from a byte range while one offset moves
 * forward. Each read passes Require before it touches the bytes, and the offset advances just past
 * what was read, so calls must follow the order of the fields in the stream. The `what` text plays
 * no part in decoding; it names the value in the error that Fail throws.
 */
#include "progress/nrbf/ByteReader.h"

#include "progress/nrbf/NrbfError.h"

#include <string>

namespace rimshot::nrbf {

namespace {

constexpr int kMaxLengthBytes = 5;
// The fifth byte of a length carries only the top 3 of its 31 bits.
constexpr uint8_t kMaxLastLengthByte = 0x07;

} // namespace

void ByteReader::Fail(std::string_view reason) const {
    throw NrbfError(std::string(reason) + " (at byte " + std::to_string(offset) + ")");
}

void ByteReader::Require(size_t count, std::string_view what) const {
    // Comparing with what is left, not adding count to offset, keeps a huge count from wrapping
    // around.
    if (count > Remaining()) {
        Fail("the file ends inside " + std::string(what));
    }
}

uint8_t ByteReader::ReadByte(std::string_view what) {
    Require(1, what);
    return static_cast<uint8_t>(bytes[offset++]);
}

uint32_t ByteReader::ReadUInt32(std::string_view what) {
    Require(4, what);
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        // The inner cast stops a byte of 0x80 or more from being sign-extended where char is
        // signed. Bytes 2C 01 00 00 give 0x2C + (0x01 << 8) = 300.
        value |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[offset++])) << (8 * i);
    }
    return value;
}

int32_t ByteReader::ReadInt32(std::string_view what) {
    return static_cast<int32_t>(ReadUInt32(what));
}

uint64_t ByteReader::ReadUInt64(std::string_view what) {
    Require(8, what);
    uint64_t value = 0;
    for (int i = 0; i < 8; ++i) {
        value |= static_cast<uint64_t>(static_cast<uint8_t>(bytes[offset++])) << (8 * i);
    }
    return value;
}

std::string_view ByteReader::ReadBytes(size_t count, std::string_view what) {
    Require(count, what);
    const std::string_view view = bytes.substr(offset, count);
    offset += count;
    return view;
}

std::string_view ByteReader::ReadString(std::string_view what) {
    uint32_t length = 0;
    for (int i = 0; i < kMaxLengthBytes; ++i) {
        // Seven bits arrive per byte, lowest group first: AC 02 gives 0x2C | (2 << 7) = 300.
        const uint8_t part = ReadByte(what);
        // The fifth group is shifted by 28, so more than 3 bits would pass bit 30. A continuation
        // bit here is refused by the same test.
        if (i == kMaxLengthBytes - 1 && part > kMaxLastLengthByte) {
            Fail("the length of " + std::string(what) + " is out of range");
        }
        length |= static_cast<uint32_t>(part & 0x7f) << (7 * i);
        if ((part & 0x80) == 0) {
            return ReadBytes(length, what);
        }
    }
    Fail("the length of " + std::string(what) + " is out of range");
}

void ByteReader::SkipChar(std::string_view what) {
    const uint8_t first = ReadByte(what);
    size_t following = 0;
    if (first < 0x80) {
        following = 0;
    } else if ((first & 0xe0) == 0xc0) {
        following = 1;
    } else if ((first & 0xf0) == 0xe0) {
        following = 2;
    } else if ((first & 0xf8) == 0xf0) {
        following = 3;
    } else {
        Fail(std::string(what) + " is not a UTF-8 character");
    }
    for (const char c : ReadBytes(following, what)) {
        if ((static_cast<uint8_t>(c) & 0xc0) != 0x80) {
            Fail(std::string(what) + " is not a UTF-8 character");
        }
    }
}

} // namespace rimshot::nrbf
