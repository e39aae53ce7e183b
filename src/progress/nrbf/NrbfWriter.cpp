/*
 * Emits the records of .NET's binary serialization format straight into the caller's ByteWriter.
 * Each record opens with its type byte, which tells a reader how to parse the fields after it, so
 * the order of the writes is the format itself. Nothing is remembered between calls: the caller
 * keeps ids unique, starts with WriteHeader, follows class and array records with their values,
 * and closes with WriteMessageEnd.
 */
#include "progress/nrbf/NrbfWriter.h"

namespace rimshot::nrbf {

namespace {

void WriteRecordType(ByteWriter& out, RecordType type) {
    out.WriteByte(static_cast<uint8_t>(type));
}

// Must stay in step with the type byte written for the same member. Kinds that reach the default
// add no bytes, and a stray one would shift everything read after it.
void WriteAdditionalInfo(ByteWriter& out, const MemberDeclaration& member) {
    switch (member.binaryType) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray:
        out.WriteByte(static_cast<uint8_t>(member.primitiveType));
        break;
    case BinaryType::SystemClass:
        out.WriteString(member.typeName);
        break;
    case BinaryType::Class:
        out.WriteString(member.typeName);
        out.WriteInt32(member.libraryId);
        break;
    default:
        break;
    }
}

} // namespace

// Header id -1 and version 1.0, as every .NET writer puts them.
void WriteHeader(ByteWriter& out, int32_t rootId) {
    WriteRecordType(out, RecordType::SerializedStreamHeader);
    out.WriteInt32(rootId);
    out.WriteInt32(-1);
    out.WriteInt32(1);
    out.WriteInt32(0);
}

void WriteLibrary(ByteWriter& out, int32_t id, std::string_view name) {
    WriteRecordType(out, RecordType::BinaryLibrary);
    out.WriteInt32(id);
    out.WriteString(name);
}

void WriteClassRecord(ByteWriter& out, int32_t id, std::string_view className,
                      std::span<const MemberDeclaration> members, std::optional<int32_t> libraryId) {
    WriteRecordType(out, libraryId ? RecordType::ClassWithMembersAndTypes
                                   : RecordType::SystemClassWithMembersAndTypes);
    out.WriteInt32(id);
    out.WriteString(className);
    out.WriteInt32(static_cast<int32_t>(members.size()));
    // Three separate passes, because the format groups by field and not by member: for members a
    // and b it holds both names, then both type bytes, then both additional infos.
    for (const MemberDeclaration& member : members) {
        out.WriteString(member.name);
    }
    for (const MemberDeclaration& member : members) {
        out.WriteByte(static_cast<uint8_t>(member.binaryType));
    }
    for (const MemberDeclaration& member : members) {
        WriteAdditionalInfo(out, member);
    }
    // Present only under the record type chosen above for a library class; both tests of libraryId
    // have to agree.
    if (libraryId) {
        out.WriteInt32(*libraryId);
    }
}

void WriteClassWithId(ByteWriter& out, int32_t id, int32_t metadataId) {
    WriteRecordType(out, RecordType::ClassWithId);
    out.WriteInt32(id);
    out.WriteInt32(metadataId);
}

void WriteReference(ByteWriter& out, int32_t id) {
    WriteRecordType(out, RecordType::MemberReference);
    out.WriteInt32(id);
}

void WriteNull(ByteWriter& out) {
    WriteRecordType(out, RecordType::ObjectNull);
}

void WriteSystemClassArray(ByteWriter& out, int32_t id, int32_t length, std::string_view elementClassName) {
    WriteRecordType(out, RecordType::BinaryArray);
    out.WriteInt32(id);
    out.WriteByte(static_cast<uint8_t>(BinaryArrayType::Single));
    // The rank: one dimension, hence a single length after it.
    out.WriteInt32(1);
    out.WriteInt32(length);
    out.WriteByte(static_cast<uint8_t>(BinaryType::SystemClass));
    out.WriteString(elementClassName);
}

void WriteMessageEnd(ByteWriter& out) {
    WriteRecordType(out, RecordType::MessageEnd);
}

} // namespace rimshot::nrbf
