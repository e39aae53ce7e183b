#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace rimshot::nrbf {

// Reads the little-endian values of the format from a byte range, checking every read against its end;
// a read past the end raises NrbfError. Views it returns point into the input and stay valid as long as
// the input does.
class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : bytes(bytes) {}

    size_t Offset() const { return offset; }
    size_t Remaining() const { return bytes.size() - offset; }
    bool AtEnd() const { return offset == bytes.size(); }

    uint8_t ReadByte(std::string_view what);
    int32_t ReadInt32(std::string_view what);
    uint32_t ReadUInt32(std::string_view what);
    uint64_t ReadUInt64(std::string_view what);
    // Raw bytes of a fixed size.
    std::string_view ReadBytes(size_t count, std::string_view what);
    // A LengthPrefixedString: a length in 7-bit groups (at most five bytes), then that many UTF-8 bytes.
    std::string_view ReadString(std::string_view what);
    // One UTF-8 encoded character (the format's Char): one to four bytes, the count from the first.
    void SkipChar(std::string_view what);

    // Raises NrbfError naming the current offset.
    [[noreturn]] void Fail(std::string_view reason) const;

private:
    void Require(size_t count, std::string_view what) const;

    std::string_view bytes;
    size_t offset = 0;
};

} // namespace rimshot::nrbf
