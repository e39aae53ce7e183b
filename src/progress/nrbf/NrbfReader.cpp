/*
 * Decodes a whole stream in one forward pass into a Document, then answers lookups by id.
 * DocumentBuilder reads the header and then top-level records up to the end record; objects inside
 * objects are read by recursion through ReadValueRecord and ReadObject. Layouts, classes and
 * arrays lie in vectors and are linked by index, because nested reads make those vectors grow.
 * References are collected on the way and checked after the last record, as they may point
 * forward. The first thing out of place throws NrbfError, so no partly built Document leaves the
 * builder.
 */
#include "progress/nrbf/NrbfReader.h"

#include "progress/nrbf/ByteReader.h"

#include <algorithm>
#include <string>
#include <unordered_set>

namespace rimshot::nrbf {

// The kind is tested because classes and arrays share one id map while their indexes count in
// separate vectors: index 0 may mean either the first class or the first array. The pointer is
// into the document and lasts no longer than it does.
const ClassObject* Document::FindClass(int32_t id) const {
    const auto found = objects.find(id);
    if (found == objects.end() || found->second.kind != ObjectKind::Class) {
        return nullptr;
    }
    return &classes[found->second.index];
}

const ArrayObject* Document::FindArray(int32_t id) const {
    const auto found = objects.find(id);
    if (found == objects.end() || found->second.kind != ObjectKind::Array) {
        return nullptr;
    }
    return &arrays[found->second.index];
}

int Document::MemberIndex(const ClassLayout& layout, std::string_view name) {
    // Searches linearly. The index returned also picks the value in ClassObject::values, which
    // keeps the order of the layout.
    for (size_t i = 0; i < layout.members.size(); ++i) {
        if (layout.members[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

namespace {

// Save files nest three deep (record, array, pair); anything far deeper is not one.
constexpr int kMaxDepth = 32;
// The classes of save files have a handful of members; far more means the count is damaged.
constexpr int32_t kMaxMembers = 256;
// The smallest member declaration: a one-byte empty name and a binary type.
constexpr size_t kMinBytesPerMember = 2;

// Prepares text from the file for an error message: at most 120 bytes, with control characters
// turned into '?', so that a damaged name can neither flood the log nor break its line.
std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text.substr(0, 120)) {
        quoted.push_back(static_cast<unsigned char>(c) < 0x20 ? '?' : c);
    }
    return quoted + (text.size() > 120 ? "...\"" : "\"");
}

} // namespace

// Builds a Document record by record. Each Read function consumes exactly one construct of the format.
class DocumentBuilder {
public:
    DocumentBuilder(std::string_view bytes, ClassFilter acceptClass) : in(bytes), acceptClass(acceptClass) {}

    // Meant for one call per builder, since the finished document is moved out of it.
    Document Build() {
        ReadHeader();
        while (ReadTopLevelRecord()) {
        }
        if (!in.AtEnd()) {
            in.Fail("there are bytes after the end record");
        }
        CheckReferences();
        return std::move(document);
    }

private:
    RecordType ReadRecordType() {
        const uint8_t code = in.ReadByte("a record type");
        const std::optional<RecordType> type = RecordTypeFrom(code);
        if (!type) {
            in.Fail("record type " + std::to_string(code) + " is not part of the format");
        }
        return *type;
    }

    // Marked as never returning, so functions that return a value can end with it.
    [[noreturn]] void FailMisplaced(RecordType type) {
        in.Fail("a " + std::string(RecordTypeName(type)) + " record cannot stand here in a save file");
    }

    void ReadHeader() {
        if (ReadRecordType() != RecordType::SerializedStreamHeader) {
            in.Fail("the stream does not start with its header");
        }
        // The root is kept by id alone, as its object has not been read yet; CheckReferences later
        // makes sure that it exists.
        document.rootId = in.ReadInt32("the header's root id");
        // Read to step over the field; its value is not used.
        in.ReadInt32("the header's header id");
        const int32_t major = in.ReadInt32("the header's major version");
        const int32_t minor = in.ReadInt32("the header's minor version");
        if (major != 1 || minor != 0) {
            in.Fail("format version " + std::to_string(major) + "." + std::to_string(minor) + " is not 1.0");
        }
        if (document.rootId == 0) {
            in.Fail("the header names no root object");
        }
    }

    // False at the end record.
    bool ReadTopLevelRecord() {
        const RecordType type = ReadRecordType();
        // Just libraries, objects and arrays may stand at the top. A null, a reference or a boxed
        // primitive has meaning as a member or an element alone, so it ends in FailMisplaced.
        switch (type) {
        case RecordType::MessageEnd:
            return false;
        case RecordType::BinaryLibrary:
            ReadLibrary();
            return true;
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
        case RecordType::BinaryArray:
        case RecordType::ArraySingleObject:
            ReadObject(type);
            return true;
        default:
            FailMisplaced(type);
        }
    }

    // Objects, arrays and libraries draw on one set of ids, so a library and an object cannot
    // share a number. Negative ids are accepted; 0 is refused.
    void ClaimId(int32_t id, std::string_view what) {
        if (id == 0) {
            in.Fail(std::string(what) + " has id 0");
        }
        if (!ids.insert(id).second) {
            in.Fail(std::string(what) + " reuses id " + std::to_string(id));
        }
    }

    void ReadLibrary() {
        const int32_t id = in.ReadInt32("a library id");
        ClaimId(id, "a library");
        // The name is read to move past it; later records refer to the library by id.
        in.ReadString("a library name");
        libraries.insert(id);
    }

    void RequireLibrary(int32_t id) {
        if (libraries.count(id) == 0) {
            in.Fail("library " + std::to_string(id) + " is used before it is defined");
        }
    }

    // An object record of the given type, with all it holds; returns its id.
    int32_t ReadObject(RecordType type) {
        // Counts the objects open at this moment: the 33rd level fails before it is read, which
        // bounds the recursion on a damaged file. An exception leaves the count raised, which does
        // no harm because the builder is given up with it.
        if (++depth > kMaxDepth) {
            in.Fail("objects are nested too deeply");
        }
        int32_t id = 0;
        switch (type) {
        case RecordType::ClassWithId:
            id = ReadClassWithId();
            break;
        case RecordType::SystemClassWithMembersAndTypes:
            id = ReadClassWithMembersAndTypes(false);
            break;
        case RecordType::ClassWithMembersAndTypes:
            id = ReadClassWithMembersAndTypes(true);
            break;
        case RecordType::BinaryArray:
            id = ReadBinaryArray();
            break;
        case RecordType::ArraySingleObject:
            id = ReadArraySingleObject();
            break;
        default:
            FailMisplaced(type);
        }
        --depth;
        return id;
    }

    // An object that borrows the layout of an earlier one. In an array of pairs the first pair can
    // declare the members, and the others then name that pair's id and hold values alone. The
    // metadata id must be that of the object that declared the layout, since borrowers are not
    // entered in layoutOfObject.
    int32_t ReadClassWithId() {
        const int32_t id = in.ReadInt32("an object id");
        const int32_t metadataId = in.ReadInt32("a metadata id");
        const auto layout = layoutOfObject.find(metadataId);
        if (layout == layoutOfObject.end()) {
            in.Fail("object " + std::to_string(id) + " refers to class metadata " +
                    std::to_string(metadataId) + " that was not defined before");
        }
        ClaimId(id, "an object");
        // The index is passed by value, so it holds even if nested classes add to layoutOfObject
        // and its iterators become invalid.
        ReadClassValues(id, layout->second);
        return id;
    }

    int32_t ReadClassWithMembersAndTypes(bool hasLibrary) {
        const int32_t id = in.ReadInt32("an object id");
        ClassLayout layout;
        layout.name = in.ReadString("a class name");
        // Asked before the members are read, so a class the caller does not want stops the
        // decoding at its name.
        if (!acceptClass(layout.name)) {
            in.Fail("class " + Quoted(layout.name) + " is not part of a save file");
        }
        ReadMemberNames(layout);
        ReadMemberTypes(layout);
        // The library id follows the member types in the stream, so it cannot be read any earlier.
        if (hasLibrary) {
            RequireLibrary(in.ReadInt32("a class's library id"));
        }
        ClaimId(id, "an object");
        const size_t index = document.layouts.size();
        document.layouts.push_back(std::move(layout));
        // Entered before the values are read, so that an object nested in this one can already
        // borrow the layout.
        layoutOfObject.emplace(id, index);
        ReadClassValues(id, index);
        return id;
    }

    void ReadMemberNames(ClassLayout& layout) {
        const int32_t count = in.ReadInt32("a member count");
        // Checked before the resize, so a damaged count cannot ask for a large allocation. With 10
        // bytes left, at most 5 members can follow. The negative test comes first because the cast
        // would turn -1 into a huge number.
        if (count < 0 || count > kMaxMembers ||
            static_cast<size_t>(count) > in.Remaining() / kMinBytesPerMember) {
            in.Fail("member count " + std::to_string(count) + " does not fit a save file");
        }
        layout.members.resize(static_cast<size_t>(count));
        std::unordered_set<std::string_view> names;
        for (MemberInfo& member : layout.members) {
            member.name = in.ReadString("a member name");
            // MemberIndex returns the first match, so a second member of the same name could never
            // be found.
            if (!names.insert(member.name).second) {
                in.Fail("member " + Quoted(member.name) + " appears twice in class " + Quoted(layout.name));
            }
        }
    }

    void ReadMemberTypes(ClassLayout& layout) {
        // The stream holds the binary types of all members first and their extra details
        // afterwards, hence two loops. For a primitive and a class member that is two type bytes,
        // then the primitive's code, then the class name and library id.
        for (MemberInfo& member : layout.members) {
            const uint8_t code = in.ReadByte("a member's binary type");
            const std::optional<BinaryType> type = BinaryTypeFrom(code);
            if (!type) {
                in.Fail("binary type " + std::to_string(code) + " is not part of the format");
            }
            member.binaryType = *type;
        }
        for (MemberInfo& member : layout.members) {
            ReadAdditionalInfo(member.binaryType, member.primitiveType, member.typeName);
        }
    }

    void ReadAdditionalInfo(BinaryType type, PrimitiveType& primitive, std::string_view& typeName) {
        switch (type) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            primitive = ReadPrimitiveType();
            break;
        case BinaryType::SystemClass:
            typeName = in.ReadString("a member's class name");
            break;
        case BinaryType::Class:
            typeName = in.ReadString("a member's class name");
            RequireLibrary(in.ReadInt32("a member's library id"));
            break;
        // The other types have no details in the stream, so both outputs keep the values they came
        // with.
        default:
            break;
        }
    }

    // Null and String name no primitive value, so they cannot type one.
    PrimitiveType ReadPrimitiveType() {
        const uint8_t code = in.ReadByte("a primitive type");
        const std::optional<PrimitiveType> type = PrimitiveTypeFrom(code);
        if (!type || *type == PrimitiveType::Null || *type == PrimitiveType::String) {
            in.Fail("primitive type " + std::to_string(code) + " is not a value type of the format");
        }
        return *type;
    }

    void ReadClassValues(int32_t id, size_t layoutIndex) {
        // Members are read before the object is stored: nested objects add to the same vectors.
        ClassObject object;
        object.layout = layoutIndex;
        const size_t memberCount = document.layouts[layoutIndex].members.size();
        // Each value takes at least one byte, so the bytes left limit what is reserved when many
        // objects borrow a large layout.
        object.values.reserve(std::min(memberCount, in.Remaining()));
        for (size_t i = 0; i < memberCount; ++i) {
            // The layout is looked up by index for each member, because a nested class may append
            // to layouts and move its elements.
            const MemberInfo member = document.layouts[layoutIndex].members[i];
            // Members declared primitive hold bare bytes with no record type in front; the rest
            // begin with a record. Null runs are refused here, so each member has exactly one
            // value and values[i] belongs to members[i].
            object.values.push_back(member.binaryType == BinaryType::Primitive
                                        ? ReadPrimitive(member.primitiveType)
                                        : ReadValueRecord(member.binaryType == BinaryType::Object, false));
        }
        // Nested objects are stored by now, so the current size is the index that the next line
        // fills.
        document.objects.emplace(id, Document::Entry{Document::ObjectKind::Class, document.classes.size()});
        document.classes.push_back(std::move(object));
    }

    Value ReadPrimitive(PrimitiveType type) {
        Value value;
        value.kind = Value::Kind::Primitive;
        value.type = type;
        switch (type) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte:
            // Bits are not sign-extended: an SByte of -1 is kept as 0xFF and an Int32 of -1 as
            // 0xFFFFFFFF. Whoever uses the value has to narrow it to its type first.
            value.bits = in.ReadByte("a one-byte value");
            break;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
            value.bits = in.ReadByte("a two-byte value");
            value.bits |= static_cast<uint64_t>(in.ReadByte("a two-byte value")) << 8;
            break;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single:
            value.bits = in.ReadUInt32("a four-byte value");
            break;
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
            value.bits = in.ReadUInt64("an eight-byte value");
            break;
        case PrimitiveType::Char:
            // A character and a decimal vary in length, so they have to be parsed to find where
            // the next value starts.
            in.SkipChar("a character");
            break;
        case PrimitiveType::Decimal:
            in.ReadString("a decimal");
            break;
        case PrimitiveType::Null:
        case PrimitiveType::String:
            in.Fail("a primitive value cannot be of type Null or String");
        }
        return value;
    }

    // The default kind of a Value is Null, so just the count is set. A negative count survives the
    // round trip through the unsigned bits and is refused in ReadArrayElements.
    Value NullRun(int64_t count) {
        Value value;
        value.bits = static_cast<uint64_t>(count);
        return value;
    }

    // The record that stands for a member value or array element: a reference, a null (runs of nulls
    // only in arrays), a boxed primitive (only where the type is Object) or an object inline.
    Value ReadValueRecord(bool allowPrimitive, bool allowNullRuns) {
        RecordType type = ReadRecordType();
        // Library records may stand in front of the record that holds the value; they are taken in
        // here and do not count as a value.
        while (type == RecordType::BinaryLibrary) {
            ReadLibrary();
            type = ReadRecordType();
        }
        switch (type) {
        case RecordType::MemberReference:
            return ReadReference();
        case RecordType::ObjectNull:
            return NullRun(1);
        case RecordType::ObjectNullMultiple256:
            if (allowNullRuns) {
                return NullRun(in.ReadByte("a null count"));
            }
            break;
        case RecordType::ObjectNullMultiple:
            if (allowNullRuns) {
                return NullRun(in.ReadInt32("a null count"));
            }
            break;
        case RecordType::MemberPrimitiveTyped:
            if (allowPrimitive) {
                return ReadPrimitive(ReadPrimitiveType());
            }
            break;
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
        case RecordType::BinaryArray:
        case RecordType::ArraySingleObject: {
            Value value;
            value.kind = Value::Kind::Reference;
            // An inline object ends up as a reference to its own id, so users of the document
            // treat it like one stored elsewhere. It needs no entry in references, since it is
            // already stored when ReadObject returns.
            value.reference = ReadObject(type);
            return value;
        }
        default:
            break;
        }
        // Also reached by null runs and boxed primitives where the flags do not allow them.
        FailMisplaced(type);
    }

    Value ReadReference() {
        Value value;
        value.kind = Value::Kind::Reference;
        value.reference = in.ReadInt32("a referenced id");
        if (value.reference == 0) {
            in.Fail("a reference names id 0");
        }
        // The target may come later in the stream, so it is noted here and looked up once
        // everything has been read.
        references.push_back(value.reference);
        return value;
    }

    int32_t ReadBinaryArray() {
        const int32_t id = in.ReadInt32("an array id");
        const uint8_t shape = in.ReadByte("an array's shape");
        if (shape != static_cast<uint8_t>(BinaryArrayType::Single)) {
            in.Fail("array shape " + std::to_string(shape) + " is not used by save files");
        }
        const int32_t rank = in.ReadInt32("an array's rank");
        if (rank != 1) {
            in.Fail("a single array has rank " + std::to_string(rank));
        }
        const int32_t length = in.ReadInt32("an array's length");
        const uint8_t code = in.ReadByte("an array's element type");
        const std::optional<BinaryType> elementType = BinaryTypeFrom(code);
        // An empty optional equals none of the three, so an unknown code fails here too, and the
        // dereference below is valid.
        if (elementType != BinaryType::SystemClass && elementType != BinaryType::Class &&
            elementType != BinaryType::Object) {
            in.Fail("arrays of binary type " + std::to_string(code) + " are not used by save files");
        }
        PrimitiveType unusedPrimitive = PrimitiveType::Null;
        std::string_view unusedName;
        // Called to move past the element type's name and library, which lie between the type code
        // and the elements.
        ReadAdditionalInfo(*elementType, unusedPrimitive, unusedName);
        return ReadArrayElements(id, length, *elementType == BinaryType::Object);
    }

    int32_t ReadArraySingleObject() {
        const int32_t id = in.ReadInt32("an array id");
        const int32_t length = in.ReadInt32("an array's length");
        return ReadArrayElements(id, length, true);
    }

    int32_t ReadArrayElements(int32_t id, int32_t length, bool allowPrimitives) {
        // Must come before the cast to size_t below, which would turn a negative length into a
        // huge one.
        if (length < 0) {
            in.Fail("array " + std::to_string(id) + " has length " + std::to_string(length));
        }
        ClaimId(id, "an array");
        ArrayObject array;
        array.length = length;
        // Every element record takes at least one byte, so the input bounds what is worth reserving.
        array.elements.reserve(std::min(static_cast<size_t>(length), in.Remaining()));
        int64_t filled = 0;
        // Counts array places, not records. For length 5, a reference, a run of 3 nulls and
        // another reference bring filled to 1, 4 and 5, and leave 3 elements.
        while (filled < length) {
            const Value element = ReadValueRecord(allowPrimitives, true);
            const int64_t count = element.kind == Value::Kind::Null ? static_cast<int64_t>(element.bits) : 1;
            // A run of 0 would add an element without filling a place, and a run longer than the
            // space left would pass the end of the array.
            if (count < 1 || count > length - filled) {
                in.Fail("a run of nulls does not fit array " + std::to_string(id));
            }
            filled += count;
            array.elements.push_back(element);
        }
        document.objects.emplace(id, Document::Entry{Document::ObjectKind::Array, document.arrays.size()});
        document.arrays.push_back(std::move(array));
        return id;
    }

    // Runs after the end record, so the offset in these errors is the end of the input. Only
    // objects and arrays count as targets; a reference to a library's id fails.
    void CheckReferences() {
        if (document.objects.count(document.rootId) == 0) {
            in.Fail("the root object " + std::to_string(document.rootId) + " is missing");
        }
        for (const int32_t id : references) {
            if (document.objects.count(id) == 0) {
                in.Fail("a reference names object " + std::to_string(id) + ", which the file does not hold");
            }
        }
    }

    ByteReader in;
    ClassFilter acceptClass;
    Document document;
    // Every id claimed so far, including objects still being read, which are not in
    // document.objects until they are complete.
    std::unordered_set<int32_t> ids;
    std::unordered_set<int32_t> libraries;
    // From the id of a declaring object to the index of its layout in document.layouts.
    std::unordered_map<int32_t, size_t> layoutOfObject;
    std::vector<int32_t> references;
    int depth = 0;
};

Document ReadDocument(std::string_view bytes, ClassFilter acceptClass) {
    return DocumentBuilder(bytes, acceptClass).Build();
}

} // namespace rimshot::nrbf
