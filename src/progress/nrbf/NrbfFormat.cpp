/*
 * Turns the type codes of a stream into enum values, and record types into text. The three From
 * functions are the gate between raw bytes and the enums: a code outside the format gives nothing,
 * and the caller decides how to fail. RecordTypeName serves error messages, so it also knows
 * records that the reader refuses.
 */
#include "progress/nrbf/NrbfFormat.h"

namespace rimshot::nrbf {

std::optional<RecordType> RecordTypeFrom(uint8_t code) {
    // Codes 18 to 20 are a gap in the format, so a single upper limit would let them through.
    if (code <= 17 || code == 21 || code == 22) {
        return static_cast<RecordType>(code);
    }
    return std::nullopt;
}

std::optional<BinaryType> BinaryTypeFrom(uint8_t code) {
    if (code <= 7) {
        return static_cast<BinaryType>(code);
    }
    return std::nullopt;
}

// Code 4 is unused in the published table.
std::optional<PrimitiveType> PrimitiveTypeFrom(uint8_t code) {
    // Null and String pass here because they are codes of the format; the reader refuses them
    // where a value's type is needed.
    if (code >= 1 && code <= 18 && code != 4) {
        return static_cast<PrimitiveType>(code);
    }
    return std::nullopt;
}

std::string_view RecordTypeName(RecordType type) {
    // Without a default case, compilers can warn when an enumerator has no name here.
    switch (type) {
    case RecordType::SerializedStreamHeader:
        return "SerializedStreamHeader";
    case RecordType::ClassWithId:
        return "ClassWithId";
    case RecordType::SystemClassWithMembers:
        return "SystemClassWithMembers";
    case RecordType::ClassWithMembers:
        return "ClassWithMembers";
    case RecordType::SystemClassWithMembersAndTypes:
        return "SystemClassWithMembersAndTypes";
    case RecordType::ClassWithMembersAndTypes:
        return "ClassWithMembersAndTypes";
    case RecordType::BinaryObjectString:
        return "BinaryObjectString";
    case RecordType::BinaryArray:
        return "BinaryArray";
    case RecordType::MemberPrimitiveTyped:
        return "MemberPrimitiveTyped";
    case RecordType::MemberReference:
        return "MemberReference";
    case RecordType::ObjectNull:
        return "ObjectNull";
    case RecordType::MessageEnd:
        return "MessageEnd";
    case RecordType::BinaryLibrary:
        return "BinaryLibrary";
    case RecordType::ObjectNullMultiple256:
        return "ObjectNullMultiple256";
    case RecordType::ObjectNullMultiple:
        return "ObjectNullMultiple";
    case RecordType::ArraySinglePrimitive:
        return "ArraySinglePrimitive";
    case RecordType::ArraySingleObject:
        return "ArraySingleObject";
    case RecordType::ArraySingleString:
        return "ArraySingleString";
    case RecordType::MethodCall:
        return "MethodCall";
    case RecordType::MethodReturn:
        return "MethodReturn";
    }
    // Reached just for a value that matches no enumerator, such as one made by a cast.
    return "unknown";
}

} // namespace rimshot::nrbf
