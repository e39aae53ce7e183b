#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rimshot::nrbf {

// Appends the little-endian values of the format to a byte buffer it does not own. It only appends, so a
// buffer that kept its capacity from an earlier write of the same size grows without allocating.
class ByteWriter {
public:
    explicit ByteWriter(std::string& out) : out(out) {}

    void WriteByte(uint8_t value) { out.push_back(static_cast<char>(value)); }
    void WriteInt32(int32_t value) { WriteUInt32(static_cast<uint32_t>(value)); }
    void WriteUInt32(uint32_t value);
    void WriteUInt64(uint64_t value);
    // A LengthPrefixedString.
    void WriteString(std::string_view text);
    void WriteRaw(std::string_view bytes) { out.append(bytes); }

private:
    std::string& out;
};

} // namespace rimshot::nrbf
