/*
 * Turns the two saved records into the bytes of a .NET binary file and back. Encode picks the
 * writer for the record's type, which declares the root class with its members and then writes the
 * bare values in that same order; maps follow as separate objects linked by id. Decode reads the
 * bytes into a document, chooses the record by the root's class name and looks each member up by
 * name through ObjectReader. Damaged or unexpected content ends in an NrbfError, so a caller gets
 * a whole record or none.
 */
#include "progress/SaveRecords.h"

#include "platform/core/BitCast.h"

#include "progress/nrbf/ByteWriter.h"
#include "progress/nrbf/DateTimeValue.h"
#include "progress/nrbf/DotNetNames.h"
#include "progress/nrbf/NrbfError.h"
#include "progress/nrbf/NrbfReader.h"
#include "progress/nrbf/NrbfWriter.h"

#include <array>
#include <map>
#include <string>
#include <type_traits>

namespace rimshot::SaveRecords {

namespace {

using nrbf::ByteWriter;
using nrbf::MapValueType;
using nrbf::MemberDeclaration;
using nrbf::PrimitiveType;

// These names are written into the file and compared again in Decode and IsSaveClass, so changing
// one makes existing saves unrecognisable.
constexpr std::string_view kPlayerDataClass = "Assets.Scripts.Managers.PlayerData";
constexpr std::string_view kProgressDataClass = "Assets.Scripts.Managers.ProgressData";
// The assembly the game's scripts are built into.
constexpr std::string_view kGameLibrary =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// C# keeps an auto-property in a field named like this, and the format stores fields, so the angle
// brackets belong to the name both when writing and when looking it up.
constexpr std::string_view kLossCountMember = "<LossCount>k__BackingField";
constexpr std::string_view kPairsMember = "KeyValuePairs";

// The ids Mono's writer gives these objects: the record, its library, the two maps and the one comparer
// they share come first, in that order.
constexpr int32_t kRootId = 1;
constexpr int32_t kLibraryId = 2;
constexpr int32_t kVideosMapId = 3;
constexpr int32_t kNotificationsMapId = 4;
constexpr int32_t kComparerId = 5;
// Has to stay one above the highest fixed id, or a pair array would share its id with one of the
// objects above.
constexpr int32_t kFirstFreeId = 6;

// The order here is the order in which EncodePlayer must write the values, since the values carry
// no names of their own. A member added here needs its write at the same position there, and its
// read in DecodePlayer.
constexpr std::array<MemberDeclaration, 5> kPlayerMembers = {
    nrbf::PrimitiveMember("currentLevel"),
    nrbf::PrimitiveMember("lastPlayDateTime", PrimitiveType::DateTime),
    nrbf::PrimitiveMember("consecutiveDays"),
    nrbf::PrimitiveMember("maxLevelProgress", PrimitiveType::Single),
    nrbf::PrimitiveMember(kLossCountMember),
};

// Values follow the class record directly, each in the width its declaration promises: a value
// left out or of another size would shift everything read after it.
void EncodePlayer(const PlayerData& data, ByteWriter& out) {
    nrbf::WriteHeader(out, kRootId);
    nrbf::WriteLibrary(out, kLibraryId, kGameLibrary);
    nrbf::WriteClassRecord(out, kRootId, kPlayerDataClass, kPlayerMembers, kLibraryId);
    out.WriteInt32(data.currentLevel);
    out.WriteUInt64(nrbf::LocalDateTimeOf(data.lastPlayDateTime));
    out.WriteInt32(data.consecutiveDays);
    // The float goes out as its raw bit pattern, not converted to a number: 0.5 becomes
    // 0x3F000000. DecodePlayer gets the same bits back through Single.
    out.WriteUInt32(BitCast<uint32_t>(data.maxLevelProgress));
    out.WriteInt32(data.LossCount());
    nrbf::WriteMessageEnd(out);
}

// Ids of the pair arrays (0 when a map is empty) and of the first pair. Mono's writer uses up one id
// more after the first map's array; following it keeps our files byte for byte like its own.
struct PairIds {
    int32_t videosArray = 0;
    int32_t notificationsArray = 0;
    int32_t firstPair = 0;
};

// Ids are settled before anything is written, because each map names its pair array ahead of the
// array itself. With both maps filled, the arrays get 6 and 8 and the first pair 9; with videos
// alone, 6 and 8 for the first pair; with notifications alone, 6 and 7.
PairIds AssignPairIds(const ProgressData& data) {
    PairIds ids;
    int32_t next = kFirstFreeId;
    if (!data.skinVideosWatched.empty()) {
        ids.videosArray = next;
        next += 2;
    }
    if (!data.skinNotifications.empty()) {
        ids.notificationsArray = next++;
    }
    ids.firstPair = next;
    return ids;
}

// A map that has held entries has "KeyValuePairs"; one that never did has not.
void EncodeMap(ByteWriter& out, int32_t id, MapValueType valueType, size_t count, int32_t arrayId) {
    // "KeyValuePairs" must stay last, as an empty map is declared by cutting the list short after
    // three members.
    const std::array<MemberDeclaration, 4> members = {
        nrbf::PrimitiveMember("Version"),
        nrbf::SystemClassMember("Comparer", nrbf::Int32ComparerTypeName()),
        nrbf::PrimitiveMember("HashSize"),
        nrbf::SystemClassMember(kPairsMember, nrbf::KeyValuePairArrayTypeName(valueType)),
    };
    const std::span<const MemberDeclaration> declared(members.data(), count == 0 ? 3 : 4);
    nrbf::WriteClassRecord(out, id, nrbf::DictionaryTypeName(valueType), declared, std::nullopt);
    // Each added entry counts as one change of the map.
    out.WriteInt32(static_cast<int32_t>(count));
    // Both maps point at the same comparer object, which EncodeProgress writes once after them.
    nrbf::WriteReference(out, kComparerId);
    out.WriteInt32(nrbf::DictionaryHashSize(count));
    // Must agree with the shortened declaration above: an undeclared member may have no value. An
    // empty map's arrayId is 0 and goes unused.
    if (count != 0) {
        nrbf::WriteReference(out, arrayId);
    }
}

void WriteMapValue(ByteWriter& out, int32_t value) {
    out.WriteInt32(value);
}

// Overload choice follows the map's value type, so a bool takes one byte and an int32_t four. That
// has to match the primitive type EncodePairs declares for "value".
void WriteMapValue(ByteWriter& out, bool value) {
    out.WriteByte(value ? 1 : 0);
}

// Pairs are value objects written inline with negative ids; the first declares the pair class and the
// others refer to it.
template <class V>
void EncodePairs(ByteWriter& out, const std::map<int32_t, V>& map, MapValueType valueType, int32_t arrayId,
                 int32_t& nextPairId) {
    // An empty map has no array at all, in step with EncodeMap, which then writes no reference to
    // one.
    if (map.empty()) {
        return;
    }
    const PrimitiveType valuePrimitive =
        valueType == MapValueType::Int32 ? PrimitiveType::Int32 : PrimitiveType::Boolean;
    const std::array<MemberDeclaration, 2> members = {nrbf::PrimitiveMember("key"),
                                                      nrbf::PrimitiveMember("value", valuePrimitive)};
    nrbf::WriteSystemClassArray(out, arrayId, static_cast<int32_t>(map.size()),
                                nrbf::KeyValuePairTypeName(valueType));
    // Remembers the id of the first pair, which the loop uses both to spot that pair and to point
    // the later ones at its class declaration.
    const int32_t classId = -nextPairId;
    for (const auto& [key, value] : map) {
        // The counter is the caller's, so the second map goes on where the first stopped. Starting
        // at 9, two video pairs get -9 and -10, and the first notification pair gets -11 and
        // declares its own class, because its value type differs.
        const int32_t id = -nextPairId++;
        if (id == classId) {
            nrbf::WriteClassRecord(out, id, nrbf::KeyValuePairTypeName(valueType), members, std::nullopt);
        } else {
            nrbf::WriteClassWithId(out, id, classId);
        }
        out.WriteInt32(key);
        WriteMapValue(out, value);
    }
}

// Objects go out in a fixed order: the root, the two maps, their comparer, then each map's array
// with its pairs. The ids handed out by AssignPairIds rely on videos coming before notifications.
void EncodeProgress(const ProgressData& data, ByteWriter& out) {
    const std::array<MemberDeclaration, 9> members = {
        nrbf::PrimitiveMember("MaxScore"),
        nrbf::PrimitiveMember("MaxLevel"),
        nrbf::PrimitiveMember("AccumulativeWires"),
        nrbf::PrimitiveMember("AccumulativeGameStarts"),
        nrbf::PrimitiveMember("MaxConsecutivePlayDays"),
        nrbf::PrimitiveMember("ResetCount"),
        nrbf::PrimitiveMember("LastRateUsShowDateTime", PrimitiveType::DateTime),
        nrbf::SystemClassMember("skinVideosWatched", nrbf::DictionaryTypeName(MapValueType::Int32)),
        nrbf::SystemClassMember("skinNotifications", nrbf::DictionaryTypeName(MapValueType::Boolean)),
    };
    nrbf::WriteHeader(out, kRootId);
    nrbf::WriteLibrary(out, kLibraryId, kGameLibrary);
    nrbf::WriteClassRecord(out, kRootId, kProgressDataClass, members, kLibraryId);
    // Same order as the first six declared members. All six are int32_t, so swapping two would
    // still compile and silently exchange the figures in the file.
    for (const int32_t figure : {data.MaxScore, data.MaxLevel, data.AccumulativeWires,
                                 data.AccumulativeGameStarts, data.MaxConsecutivePlayDays, data.ResetCount}) {
        out.WriteInt32(figure);
    }
    out.WriteUInt64(nrbf::LocalDateTimeOf(data.LastRateUsShowDateTime));
    // The root holds references instead of the maps themselves; the objects with these ids follow
    // further down.
    nrbf::WriteReference(out, kVideosMapId);
    nrbf::WriteReference(out, kNotificationsMapId);

    PairIds ids = AssignPairIds(data);
    EncodeMap(out, kVideosMapId, MapValueType::Int32, data.skinVideosWatched.size(), ids.videosArray);
    EncodeMap(out, kNotificationsMapId, MapValueType::Boolean, data.skinNotifications.size(),
              ids.notificationsArray);
    nrbf::WriteClassRecord(out, kComparerId, nrbf::Int32ComparerTypeName(), {}, std::nullopt);
    EncodePairs(out, data.skinVideosWatched, MapValueType::Int32, ids.videosArray, ids.firstPair);
    EncodePairs(out, data.skinNotifications, MapValueType::Boolean, ids.notificationsArray, ids.firstPair);
    nrbf::WriteMessageEnd(out);
}

// Handed to ReadDocument as its test for class names. Besides the two records it accepts the
// platform classes the format code recognises, since the maps and their pairs are objects with
// classes of their own.
bool IsSaveClass(std::string_view className) {
    return className == kPlayerDataClass || className == kProgressDataClass ||
           nrbf::ClassifyPlatformClass(className).kind != nrbf::PlatformClass::None;
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Reads the members of one decoded object by name, checking their types.
class ObjectReader {
public:
    // Keeps references and a view, no copies, so the document and the text behind `what` must
    // outlive the reader. `what` appears in error messages alone.
    ObjectReader(const nrbf::Document& document, const nrbf::ClassObject& object, std::string_view what)
        : document(document), object(object), layout(document.LayoutOf(object)), what(what) {}

    int32_t Int32(std::string_view name) const {
        return static_cast<int32_t>(Primitive(name, PrimitiveType::Int32));
    }
    bool Boolean(std::string_view name) const { return Primitive(name, PrimitiveType::Boolean) != 0; }
    float Single(std::string_view name) const {
        // Narrowed to 32 bits first, because a bit cast needs source and target of equal size.
        return BitCast<float>(static_cast<uint32_t>(Primitive(name, PrimitiveType::Single)));
    }
    std::chrono::system_clock::time_point DateTime(std::string_view name) const {
        return nrbf::InstantOfDateTime(Primitive(name, PrimitiveType::DateTime));
    }

    // The member's value; null when the class has no such member.
    const nrbf::Value* Find(std::string_view name) const {
        // A negative index means the name is absent. The position in the layout is also the
        // position in the object's values.
        const int index = nrbf::Document::MemberIndex(layout, name);
        return index < 0 ? nullptr : &object.values[static_cast<size_t>(index)];
    }

    // For members a record can't do without: an absent one raises an error, where Find leaves the
    // decision to the caller.
    const nrbf::Value& Get(std::string_view name) const {
        const nrbf::Value* value = Find(name);
        if (value == nullptr) {
            throw NrbfError(std::string(what) + " has no member " + Quoted(name));
        }
        return *value;
    }

    const nrbf::Document& Document() const { return document; }

private:
    // Checks the stored type before handing out raw bits, so an Int32 standing where a Single
    // belongs is refused, not reinterpreted as a float.
    uint64_t Primitive(std::string_view name, PrimitiveType type) const {
        const nrbf::Value& value = Get(name);
        if (value.kind != nrbf::Value::Kind::Primitive || value.type != type) {
            throw NrbfError(std::string(what) + " member " + Quoted(name) +
                            " is not of the type a save file holds");
        }
        return value.bits;
    }

    const nrbf::Document& document;
    const nrbf::ClassObject& object;
    const nrbf::ClassLayout& layout;
    std::string_view what;
};

// The object a member value refers to, when it is a class of the given platform kind; null for a null.
const nrbf::ClassObject* Referenced(const nrbf::Document& document, const nrbf::Value& value,
                                    nrbf::PlatformClass kind, MapValueType valueType, std::string_view what) {
    if (value.kind == nrbf::Value::Kind::Null) {
        return nullptr;
    }
    // A primitive, or a reference to something that is not a class, yields no object and gets a
    // default name, so the one comparison below deals with it together with a class of the wrong
    // kind.
    const nrbf::ClassObject* object =
        value.kind == nrbf::Value::Kind::Reference ? document.FindClass(value.reference) : nullptr;
    const nrbf::PlatformClassName name = object == nullptr
                                             ? nrbf::PlatformClassName{}
                                             : nrbf::ClassifyPlatformClass(document.LayoutOf(*object).name);
    if (name.kind != kind || name.valueType != valueType) {
        throw NrbfError(std::string(what) + " does not hold what a save file keeps there");
    }
    return object;
}

template <class V>
V PairValue(const ObjectReader& pair) {
    if constexpr (std::is_same_v<V, bool>) {
        return pair.Boolean("value");
    } else {
        return pair.Int32("value");
    }
}

// A null map reads as an empty one; so does a map without pairs, whatever its "HashSize" says.
template <class V>
std::map<int32_t, V> DecodeMap(const ObjectReader& owner, std::string_view member, MapValueType valueType) {
    const nrbf::Document& document = owner.Document();
    std::map<int32_t, V> map;
    const nrbf::ClassObject* dictionary =
        Referenced(document, owner.Get(member), nrbf::PlatformClass::Dictionary, valueType, member);
    if (dictionary == nullptr) {
        return map;
    }
    // The reader is a temporary, but the pointer it returns leads into the document's own object
    // and stays valid after it. Find is used because a map that never held entries lacks this
    // member.
    const nrbf::Value* pairs = ObjectReader(document, *dictionary, member).Find(kPairsMember);
    if (pairs == nullptr || pairs->kind == nrbf::Value::Kind::Null) {
        return map;
    }
    const nrbf::ArrayObject* array =
        pairs->kind == nrbf::Value::Kind::Reference ? document.FindArray(pairs->reference) : nullptr;
    if (array == nullptr) {
        throw NrbfError(std::string(member) + " has key/value pairs that are not an array");
    }
    for (const nrbf::Value& element : array->elements) {
        const nrbf::ClassObject* pairObject =
            Referenced(document, element, nrbf::PlatformClass::KeyValuePair, valueType, member);
        // A null is acceptable for the whole map or its array, but not for one element, which
        // would have no key to store.
        if (pairObject == nullptr) {
            throw NrbfError(std::string(member) + " has a null key/value pair");
        }
        const ObjectReader pair(document, *pairObject, member);
        // emplace keeps the first entry and reports a second one with the same key, so a repeated
        // key fails the load instead of dropping a value. The map sorts by key, so the next save
        // may list the pairs in another order than this file did.
        if (!map.emplace(pair.Int32("key"), PairValue<V>(pair)).second) {
            throw NrbfError(std::string(member) + " holds key " + std::to_string(pair.Int32("key")) +
                            " twice");
        }
    }
    return map;
}

// Lookup by name makes the order of these reads free, unlike the writes in EncodePlayer. Members
// the file has beyond these are ignored; a missing one raises an error.
PlayerData DecodePlayer(const ObjectReader& in) {
    PlayerData data;
    data.currentLevel = in.Int32("currentLevel");
    data.lastPlayDateTime = in.DateTime("lastPlayDateTime");
    data.consecutiveDays = in.Int32("consecutiveDays");
    data.maxLevelProgress = in.Single("maxLevelProgress");
    data.SetLossCount(in.Int32(kLossCountMember));
    return data;
}

ProgressData DecodeProgress(const ObjectReader& in) {
    ProgressData data;
    data.MaxScore = in.Int32("MaxScore");
    data.MaxLevel = in.Int32("MaxLevel");
    data.AccumulativeWires = in.Int32("AccumulativeWires");
    data.AccumulativeGameStarts = in.Int32("AccumulativeGameStarts");
    data.MaxConsecutivePlayDays = in.Int32("MaxConsecutivePlayDays");
    data.ResetCount = in.Int32("ResetCount");
    data.LastRateUsShowDateTime = in.DateTime("LastRateUsShowDateTime");
    // The template argument and the MapValueType must name the same type: the first picks how a
    // value is read, the second which dictionary class is accepted.
    data.skinVideosWatched = DecodeMap<int32_t>(in, "skinVideosWatched", MapValueType::Int32);
    data.skinNotifications = DecodeMap<bool>(in, "skinNotifications", MapValueType::Boolean);
    return data;
}

} // namespace

void Encode(const Record& record, std::string& out) {
    // Inside the lambda `data` has its concrete type, so the exact overload wins. Without that
    // overload the record would convert back to a Record and this function would call itself
    // without end.
    std::visit([&out](const auto& data) { Encode(data, out); }, record);
}

void Encode(const PlayerData& record, std::string& out) {
    out.clear();
    ByteWriter writer(out);
    EncodePlayer(record, writer);
}

void Encode(const ProgressData& record, std::string& out) {
    // Clearing drops the old contents but leaves the string's buffer for reuse by the next save.
    out.clear();
    ByteWriter writer(out);
    EncodeProgress(record, writer);
}

Record Decode(std::string_view bytes) {
    const nrbf::Document document = nrbf::ReadDocument(bytes, IsSaveClass);
    // A root id that leads to no class passes both tests below and ends at the throw, so `root` is
    // dereferenced only once it is known to exist.
    const nrbf::ClassObject* root = document.FindClass(document.RootId());
    const std::string_view className = root == nullptr ? std::string_view() : document.LayoutOf(*root).name;
    if (className == kPlayerDataClass) {
        return DecodePlayer(ObjectReader(document, *root, "PlayerData"));
    }
    if (className == kProgressDataClass) {
        return DecodeProgress(ObjectReader(document, *root, "ProgressData"));
    }
    throw NrbfError("the file's root object is not a saved record");
}

} // namespace rimshot::SaveRecords
