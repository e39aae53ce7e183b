/*
 * Encodes integers lowest byte first and text behind a 7-bit-group length, the forms ByteReader
 * decodes.
 */
#include "progress/nrbf/ByteWriter.h"

namespace rimshot::nrbf {

void ByteWriter::WriteUInt32(uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        WriteByte(static_cast<uint8_t>(value >> (8 * i)));
    }
}

void ByteWriter::WriteUInt64(uint64_t value) {
    for (int i = 0; i < 8; ++i) {
        WriteByte(static_cast<uint8_t>(value >> (8 * i)));
    }
}

void ByteWriter::WriteString(std::string_view text) {
    auto length = static_cast<uint32_t>(text.size());
    while (length >= 0x80) {
        // The cast keeps the low byte: 300 is written as AC, then 300 >> 7 = 2 ends the length.
        WriteByte(static_cast<uint8_t>(length | 0x80));
        length >>= 7;
    }
    WriteByte(static_cast<uint8_t>(length));
    out.append(text);
}

} // namespace rimshot::nrbf
