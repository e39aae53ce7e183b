#pragma once

#include "progress/nrbf/NrbfFormat.h"

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace rimshot::nrbf {

// How a class record declares one member. The texts are views into the decoded bytes.
struct MemberInfo {
    std::string_view name;
    BinaryType binaryType = BinaryType::Primitive;
    // For Primitive and PrimitiveArray members.
    PrimitiveType primitiveType = PrimitiveType::Null;
    // For SystemClass and Class members: the declared type's name.
    std::string_view typeName;
};

// A class as a record declares it: its name and its members in the order their values follow.
struct ClassLayout {
    std::string_view name;
    std::vector<MemberInfo> members;
};

// One member value or array element.
struct Value {
    enum class Kind : uint8_t { Primitive, Null, Reference };

    Kind kind = Kind::Null;
    PrimitiveType type = PrimitiveType::Null;
    // A primitive's little-endian bits (up to eight bytes; zero for Char and Decimal, which are only
    // checked); for Null, how many nulls in a row.
    uint64_t bits = 0;
    // For Reference: the id of the object, inline or elsewhere in the stream.
    int32_t reference = 0;
};

struct ClassObject {
    size_t layout = 0;
    std::vector<Value> values;
};

struct ArrayObject {
    int32_t length = 0;
    // Null runs stand as one element each, so the count of elements may be below the length.
    std::vector<Value> elements;
};

// The objects of one decoded stream by id, every reference in it resolved. Made by ReadDocument; the
// texts in it are views into the decoded bytes, valid as long as those are.
class Document {
public:
    int32_t RootId() const { return rootId; }
    // Null when the id names no object of that kind.
    const ClassObject* FindClass(int32_t id) const;
    const ArrayObject* FindArray(int32_t id) const;
    const ClassLayout& LayoutOf(const ClassObject& object) const { return layouts[object.layout]; }
    // The index of the named member in the layout, or -1.
    static int MemberIndex(const ClassLayout& layout, std::string_view name);

private:
    friend class DocumentBuilder;

    enum class ObjectKind : uint8_t { Class, Array };
    struct Entry {
        ObjectKind kind;
        size_t index;
    };

    int32_t rootId = 0;
    std::vector<ClassLayout> layouts;
    std::vector<ClassObject> classes;
    std::vector<ArrayObject> arrays;
    std::unordered_map<int32_t, Entry> objects;
};

} // namespace rimshot::nrbf
