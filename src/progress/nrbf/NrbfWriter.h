#pragma once

#include "progress/nrbf/ByteWriter.h"
#include "progress/nrbf/NrbfFormat.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace rimshot::nrbf {

// How a class record declares one of its members.
struct MemberDeclaration {
    std::string_view name;
    BinaryType binaryType = BinaryType::Primitive;
    // For Primitive and PrimitiveArray members.
    PrimitiveType primitiveType = PrimitiveType::Int32;
    // For SystemClass and Class members.
    std::string_view typeName;
    // For Class members.
    int32_t libraryId = 0;
};

constexpr MemberDeclaration PrimitiveMember(std::string_view name,
                                            PrimitiveType type = PrimitiveType::Int32) {
    return {name, BinaryType::Primitive, type, {}, 0};
}
constexpr MemberDeclaration SystemClassMember(std::string_view name, std::string_view typeName) {
    return {name, BinaryType::SystemClass, PrimitiveType::Int32, typeName, 0};
}

// The records of the format, written one at a time; member values follow a class record in the order of
// its members, primitives as raw values and everything else as a record of its own.
void WriteHeader(ByteWriter& out, int32_t rootId);
void WriteLibrary(ByteWriter& out, int32_t id, std::string_view name);
// A ClassWithMembersAndTypes when the class lives in a library, else a SystemClassWithMembersAndTypes.
void WriteClassRecord(ByteWriter& out, int32_t id, std::string_view className,
                      std::span<const MemberDeclaration> members, std::optional<int32_t> libraryId);
// Another object of a class already written under `metadataId`.
void WriteClassWithId(ByteWriter& out, int32_t id, int32_t metadataId);
void WriteReference(ByteWriter& out, int32_t id);
void WriteNull(ByteWriter& out);
// A one-dimensional BinaryArray of objects of a system class; the elements follow as records.
void WriteSystemClassArray(ByteWriter& out, int32_t id, int32_t length, std::string_view elementClassName);
void WriteMessageEnd(ByteWriter& out);

} // namespace rimshot::nrbf
