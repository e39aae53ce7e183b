/*
 * Tests how SaveRecords::Decode handles save files that are damaged, or laid out differently from
 * the ones Encode writes. The bytes come from two sources: known records that are encoded and then
 * patched, cut or altered, and streams put together record by record with the writer functions.
 * Each stream is decoded, and the test checks either the values of the record or the text of the
 * NrbfError. The patches search for exact byte patterns, so they depend on the object ids and the
 * record order that Encode produces; a change there has to be followed here.
 */
#include "progress/SaveRecords.h"
#include "progress/nrbf/ByteWriter.h"
#include "progress/nrbf/DateTimeValue.h"
#include "progress/nrbf/DotNetNames.h"
#include "progress/nrbf/NrbfError.h"
#include "progress/nrbf/NrbfWriter.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <string>

namespace rimshot {
namespace {

using namespace nrbf;
using Clock = std::chrono::system_clock;

// Starts with the comma, so that appending it to a type name such as System.Int32 gives the full
// name with its assembly, as it stands inside the brackets of a generic type.
const std::string kCore =
    ", System.Private.CoreLib, Version=8.0.0.0, Culture=neutral, PublicKeyToken=7cec85d7bea7798e";

std::string Encoded(const SaveRecords::Record& record) {
    std::string bytes;
    SaveRecords::Encode(record, bytes);
    return bytes;
}

// Least significant byte first, so 7 becomes 07 00 00 00 and -1 becomes ff ff ff ff. Patches built
// with this can be searched for in an encoded file.
std::string Int32Bytes(int32_t value) {
    std::string bytes;
    ByteWriter(bytes).WriteInt32(value);
    return bytes;
}

// The failure's reason, or "" when the bytes decode.
std::string DecodeFailure(std::string_view bytes) {
    // Catches nothing but NrbfError; another exception type escapes and fails the test. A damaged
    // file that decodes after all gives "", in which no expected reason can be found, so that
    // fails too.
    try {
        SaveRecords::Decode(bytes);
        return "";
    } catch (const NrbfError& failure) {
        return failure.what();
    }
}

// A record of the progress kind whose object ids are known: record 1, library 2, maps 3 and 4, comparer 5,
// pair arrays 6 and 8, pairs -9 and -10 (videos) and -11 and -12 (notifications).
ProgressData KnownProgress() {
    ProgressData data;
    data.MaxScore = 5;
    // Two entries in each map, so that the second pair can be replaced while the first, which
    // carries the class definition, stays whole.
    data.skinVideosWatched = {{1, 2}, {7, 0}};
    data.skinNotifications = {{1, true}, {7, false}};
    return data;
}

PlayerData KnownPlayer() {
    PlayerData data;
    data.currentLevel = 9;
    // A fixed time, so that its eight encoded bytes can be computed separately and found in the
    // file.
    data.lastPlayDateTime = Clock::from_time_t(1'700'000'000);
    return data;
}

std::string Pair(int32_t id, int32_t metadataId, int32_t key, int32_t value) {
    // A class record that borrows its layout from an earlier object: the record type 1, its own
    // id, the id of the object that defined the class, then the values. With a four-byte value it
    // fits the pairs of skinVideosWatched, not those of skinNotifications.
    return "\x01" + Int32Bytes(id) + Int32Bytes(metadataId) + Int32Bytes(key) + Int32Bytes(value);
}

// Both sides are std::string because many patterns contain zero bytes. Those literals need the s
// suffix; a plain literal would end at its first zero.
struct Patch {
    std::string from;
    std::string to;
};

// The bytes with the first occurrence of each `from` replaced; the test fails if one is not there.
std::string Patched(std::string bytes, std::initializer_list<Patch> patches) {
    // Patches apply in the given order, and each one searches the result of those before it. A
    // replacement may be longer or shorter than what it replaces. The missing-target check guards
    // against a case that would go on testing an undamaged file.
    for (const Patch& patch : patches) {
        const size_t at = bytes.find(patch.from);
        EXPECT_NE(at, std::string::npos) << "patch target missing";
        if (at != std::string::npos) {
            bytes.replace(at, patch.from.size(), patch.to);
        }
    }
    return bytes;
}

// Each case starts from a valid file and brings in one kind of damage. Checking the reason, and
// not just that decoding fails, shows that the file was turned down for that damage and not for a
// side effect of the patch.
TEST(NrbfReaderTest, DamagedFilesAreRejectedWithTheirReason) {
    using namespace std::string_literals;
    const std::string progress = Encoded(KnownProgress());
    const std::string player = Encoded(KnownPlayer());
    // The time as the file stores it. LocalDateTimeOf depends on the zone of the process, so the
    // bytes are computed at run time, in the same zone as the encoding, and not written out as a
    // literal.
    const std::string date = [] {
        std::string bytes;
        ByteWriter(bytes).WriteUInt64(LocalDateTimeOf(KnownPlayer().lastPlayDateTime));
        return bytes;
    }();
    const std::string beyondYear9999 = [] {
        std::string bytes;
        // The first tick of the year 10000, one past the largest time .NET can hold. The 2 in the
        // top two bits marks a local time, so the kind is valid and the tick count alone is at
        // fault.
        ByteWriter(bytes).WriteUInt64(3'155'378'976'000'000'000 | (uint64_t{2} << 62));
        return bytes;
    }();
    // The entry {7, 0}, which takes its layout from pair -9. As the last element of the video
    // array it can give way to a reference, a null or a pair with another id or key.
    const std::string secondVideoPair = Pair(-10, -9, 7, 0);
    struct Case {
        const char* what;
        std::string bytes;
        // A part of the message is enough; the rest of the text may change without breaking the
        // test.
        const char* reason;
    };
    // The header is 17 bytes, a type byte and four integers, and the end record is the single last
    // byte, so cutting at those points leaves whole records. Lengths of names use seven bits per
    // byte: ff ff ff 7f is 268435455, far past the end of the file, and a fifth byte 0f takes the
    // value beyond 31 bits. Literals such as "\x24" "Assets" are split because a hex escape would
    // otherwise swallow the letter A as another digit.
    const Case cases[] = {
        {"nothing at all", "", "ends inside a record type"},
        {"a header alone", progress.substr(0, 17), "ends inside a record type"},
        {"no end record", progress.substr(0, progress.size() - 1), "ends inside a record type"},
        {"bytes after the end record", progress + "\x0b", "bytes after the end record"},
        {"an unknown record type", progress.substr(0, progress.size() - 1) + "\x13",
         "record type 19 is not part of the format"},
        {"format version 2.0",
         Patched(progress,
                 {{"\x01\x00\x00\x00\x00\x00\x00\x00\x0c"s, "\x02\x00\x00\x00\x00\x00\x00\x00\x0c"s}}),
         "format version 2.0"},
        {"a length beyond the file",
         Patched(progress, {{"\x24"
                             "Assets",
                             "\xff\xff\xff\x7f"
                             "Assets"}}),
         "ends inside a class name"},
        {"a length beyond 31 bits",
         Patched(progress, {{"\x24"
                             "Assets",
                             "\xff\xff\xff\xff\x0f"
                             "Assets"}}),
         "out of range"},
        {"a huge member count",
         Patched(progress, {{"ProgressData\x09\x00\x00\x00"s, "ProgressData\xff\xff\xff\x7f"s}}),
         "member count 2147483647"},
        {"a negative array length",
         Patched(progress, {{"\x07\x06\x00\x00\x00\x00\x01\x00\x00\x00\x02\x00\x00\x00"s,
                             "\x07\x06\x00\x00\x00\x00\x01\x00\x00\x00\xff\xff\xff\xff"s}}),
         "has length -1"},
        {"a huge array length",
         Patched(progress, {{"\x07\x06\x00\x00\x00\x00\x01\x00\x00\x00\x02\x00\x00\x00"s,
                             "\x07\x06\x00\x00\x00\x00\x01\x00\x00\x00\xff\xff\xff\x7f"s}}),
         "cannot stand here"},
        {"a jagged array", Patched(progress, {{"\x07\x06\x00\x00\x00\x00"s, "\x07\x06\x00\x00\x00\x01"s}}),
         "array shape 1"},
        {"an array of rank 2",
         Patched(progress, {{"\x07\x06\x00\x00\x00\x00\x01"s, "\x07\x06\x00\x00\x00\x00\x02"s}}), "rank 2"},
        {"another class", Patched(progress, {{"Managers.ProgressData", "Managers.ProgressDatX"}}),
         "class \"Assets.Scripts.Managers.ProgressDatX\" is not part of a save file"},
        {"a root that is no record", Patched(progress, {{"\x00\x01\x00\x00\x00"s, "\x00\x03\x00\x00\x00"s}}),
         "root object is not a saved record"},
        {"a map that refers to the record",
         Patched(progress, {{"\x09\x03\x00\x00\x00"s, "\x09\x01\x00\x00\x00"s}}),
         "skinVideosWatched does not hold"},
        {"pairs that refer to their own map",
         Patched(progress,
                 {{"\x03\x00\x00\x00\x09\x06\x00\x00\x00"s, "\x03\x00\x00\x00\x09\x03\x00\x00\x00"s}}),
         "not an array"},
        {"a pair array that holds itself", Patched(progress, {{secondVideoPair, "\x09\x06\x00\x00\x00"s}}),
         "skinVideosWatched does not hold"},
        {"a reused id", Patched(progress, {{"\x04\x04\x00\x00\x00"s, "\x04\x03\x00\x00\x00"s}}),
         "reuses id 3"},
        {"a reused pair id", Patched(progress, {{secondVideoPair, Pair(-9, -9, 7, 0)}}), "reuses id -9"},
        {"an object of id 0", Patched(progress, {{"\x04\x04\x00\x00\x00"s, "\x04\x00\x00\x00\x00"s}}),
         "id 0"},
        {"a reference to no object", Patched(progress, {{"\x09\x04\x00\x00\x00"s, "\x09\x2c\x00\x00\x00"s}}),
         "names object 44, which the file does not hold"},
        {"undefined class metadata", Patched(progress, {{secondVideoPair, Pair(-10, -99, 7, 0)}}),
         "metadata -99 that was not defined before"},
        {"an undefined library", Patched(progress, {{"\x0c\x02\x00\x00\x00"s, "\x0c\x07\x00\x00\x00"s}}),
         "library 2 is used before it is defined"},
        {"a member named twice",
         Patched(player, {{"\x0f"
                           "consecutiveDays",
                           "\x0c"
                           "currentLevel"}}),
         "appears twice"},
        {"an unknown binary type",
         Patched(player, {{"Field\x00\x00\x00\x00\x00"s, "Field\x00\x09\x00\x00\x00"s}}), "binary type 9"},
        {"primitive type 4", Patched(player, {{"\x08\x0d\x08\x0b\x08", "\x08\x04\x08\x0b\x08"}}),
         "primitive type 4"},
        {"primitive type Null", Patched(player, {{"\x08\x0d\x08\x0b\x08", "\x08\x11\x08\x0b\x08"}}),
         "primitive type 17"},
        {"a date after the year 9999", Patched(player, {{date, beyondYear9999}}), "beyond the year 9999"},
        {"a key held twice", Patched(progress, {{secondVideoPair, Pair(-10, -9, 1, 0)}}),
         "holds key 1 twice"},
        {"a null pair", Patched(progress, {{secondVideoPair, "\x0a"}}), "null key/value pair"},
        {"more nulls than the array holds", Patched(progress, {{secondVideoPair, "\x0d\x05"}}),
         "run of nulls"},
        {"a run of nulls as a member",
         Patched(progress, {{"\x09\x03\x00\x00\x00"s, "\x0e\x01\x00\x00\x00"s}}),
         "ObjectNullMultiple record cannot stand here"},
        {"a string as a map", Patched(progress, {{"\x09\x03\x00\x00\x00"s, "\x06\x2a\x00\x00\x00\x01x"s}}),
         "BinaryObjectString record cannot stand here"},
        {"a method call", Patched(progress, {{"\x0c\x02\x00\x00\x00"s, "\x15\x02\x00\x00\x00"s}}),
         "MethodCall record cannot stand here"},
    };
    for (const Case& c : cases) {
        // The message after << is evaluated when the check fails, so the second decoding costs
        // nothing in a passing run.
        EXPECT_NE(DecodeFailure(c.bytes).find(c.reason), std::string::npos)
            << c.what << ": " << DecodeFailure(c.bytes);
    }
}

// Any way a file can end early, and any byte gone wrong, is a clean failure or a record, never a crash.
TEST(NrbfReaderTest, EveryCutAndEveryChangedByteEndsCleanly) {
    for (const std::string& valid : {Encoded(KnownProgress()), Encoded(KnownPlayer())}) {
        for (size_t length = 0; length < valid.size(); ++length) {
            // The full length is left out because that file is valid. Every shorter one lacks at
            // least the end record, so it has to be rejected even when all the members are already
            // complete.
            EXPECT_THROW(SaveRecords::Decode(std::string_view(valid).substr(0, length)), NrbfError) << length;
        }
        for (size_t at = 0; at < valid.size(); ++at) {
            // 0x00 and 0xff replace the byte, while 0x80 stands for flipping its top bit, which
            // turns 09 into 89. Between them they reach zero and negative numbers, huge lengths
            // and unknown record types.
            for (const uint8_t change : {0x00, 0xff, 0x80}) {
                std::string damaged = valid;
                damaged[at] = static_cast<char>(change == 0x80 ? damaged[at] ^ 0x80 : change);
                // Nothing is asserted about the result: a changed byte inside a figure still gives
                // a valid record with another value. An exception other than NrbfError would leave
                // the loop and fail the test.
                try {
                    SaveRecords::Decode(damaged);
                } catch (const NrbfError&) {
                }
            }
        }
    }
}

// A stream of a PlayerData record, its members in another order and with more than the game keeps.
std::string PlayerWithOtherMembers() {
    std::string bytes;
    ByteWriter out(bytes);
    // The 1 names the root object, so the class record below must carry the same id.
    WriteHeader(out, 1);
    WriteLibrary(out, 7, "SomeOtherAssembly, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null");
    // The values carry no names of their own; they follow in exactly this order. Changing the
    // declarations means moving the writes below along with them.
    const std::array<MemberDeclaration, 8> members = {
        PrimitiveMember("<LossCount>k__BackingField"),
        PrimitiveMember("laterAddition", PrimitiveType::Int64),
        PrimitiveMember("maxLevelProgress", PrimitiveType::Single),
        MemberDeclaration{"boxed", BinaryType::Object, PrimitiveType::Int32, {}, 0},
        PrimitiveMember("currentLevel"),
        MemberDeclaration{"nothing", BinaryType::Object, PrimitiveType::Int32, {}, 0},
        PrimitiveMember("consecutiveDays"),
        PrimitiveMember("lastPlayDateTime", PrimitiveType::DateTime),
    };
    // Refers to library 7, which has to be written first. The id differs from the one Encode uses,
    // so the reader must not count on a fixed number.
    WriteClassRecord(out, 1, "Assets.Scripts.Managers.PlayerData", members, 7);
    out.WriteInt32(4);
    // A member the record does not keep. Its eight bytes still have to be read past, or every
    // value after it would be taken from the wrong place.
    out.WriteUInt64(0x0123456789abcdef);
    out.WriteUInt32(std::bit_cast<uint32_t>(0.25f));
    // An Object member holds a record instead of a bare value: the record type, the primitive
    // type, then the number -5 itself.
    out.WriteByte(static_cast<uint8_t>(RecordType::MemberPrimitiveTyped));
    out.WriteByte(static_cast<uint8_t>(PrimitiveType::Int32));
    out.WriteInt32(-5);
    out.WriteInt32(12);
    // The value of the member "nothing", which takes up a record in the stream although it is
    // null.
    WriteNull(out);
    out.WriteInt32(3);
    out.WriteUInt64(LocalDateTimeOf(Clock::from_time_t(1'600'000'000)));
    WriteMessageEnd(out);
    return bytes;
}

TEST(NrbfReaderTest, MembersAreMatchedByNameAndOthersIgnored) {
    // The expected values follow the names, not the positions: 12 was written fifth and is still
    // the current level. The boxed -5, the null and the Int64 leave no trace.
    const auto data = std::get<PlayerData>(SaveRecords::Decode(PlayerWithOtherMembers()));
    EXPECT_EQ(data.currentLevel, 12);
    EXPECT_EQ(data.consecutiveDays, 3);
    EXPECT_EQ(data.LossCount(), 4);
    EXPECT_EQ(data.maxLevelProgress, 0.25f);
    EXPECT_EQ(data.lastPlayDateTime, Clock::from_time_t(1'600'000'000));
}

TEST(NrbfReaderTest, AMissingOrMistypedMemberIsRejected) {
    using namespace std::string_literals;
    const std::string valid = PlayerWithOtherMembers();
    // Changes one letter and keeps the length, so the file stays well formed and the missing name
    // is the only thing wrong with it.
    EXPECT_NE(DecodeFailure(Patched(valid, {{"\x0c"
                                             "currentLevel",
                                             "\x0c"
                                             "currentLevew"}}))
                  .find("has no member"),
              std::string::npos);
    // The boxed member becomes "currentLevel", holding a boxed Int32; the real one is renamed away.
    const std::string boxedLevel = Patched(valid, {{"\x0c"
                                                    "currentLevel",
                                                    "\x0c"
                                                    "currentLevew"},
                                                   {"\x05"
                                                    "boxed",
                                                    "\x0c"
                                                    "currentLevel"}});
    // Gives the boxed -5 and not the 12 of the renamed member, so an Int32 is accepted in a box as
    // well as in place. The rename has to come first in the patch list: "boxed" stands earlier in
    // the file, and once it was called "currentLevel" the other patch would hit it instead.
    EXPECT_EQ(std::get<PlayerData>(SaveRecords::Decode(boxedLevel)).currentLevel, -5);
    // Here the Int64 takes over the name. Its value is not narrowed to fit; a member with the
    // right name and another integer type is an error.
    const std::string longLevel = Patched(valid, {{"\x0c"
                                                   "currentLevel",
                                                   "\x0c"
                                                   "currentLevew"},
                                                  {"\x0d"
                                                   "laterAddition",
                                                   "\x0c"
                                                   "currentLevel"}});
    EXPECT_NE(DecodeFailure(longLevel).find("\"currentLevel\" is not of the type"), std::string::npos);
}

// Maps as other writers lay them out: .NET's own class names, a null map, the map inline with a library
// record before it, no "HashSize" for its pairs, the pairs in an object array, and a comparer with content
// that refers to itself (which must not be followed).
std::string ProgressFromAnotherWriter(int comparerDepth) {
    // The names end up in the class records and member declarations below. The reader has to
    // recognise the map and its pairs although their type arguments name another core library than
    // Mono's files do.
    const std::string dictionary =
        "System.Collections.Generic.Dictionary`2[[System.Int32" + kCore + "],[System.Boolean" + kCore + "]]";
    const std::string comparer =
        "System.Collections.Generic.ObjectEqualityComparer`1[[System.Int32" + kCore + "]]";
    const std::string pair = "System.Collections.Generic.KeyValuePair`2[[System.Int32" + kCore +
                             "],[System.Boolean" + kCore + "]]";
    std::string bytes;
    ByteWriter out(bytes);
    WriteHeader(out, 1);
    WriteLibrary(out, 2, "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    // One map is declared with its class and the other as a plain Object, so the declared type is
    // no reliable sign of what a member holds.
    std::array<MemberDeclaration, 9> members = {
        PrimitiveMember("MaxScore"),
        PrimitiveMember("MaxLevel"),
        PrimitiveMember("AccumulativeWires"),
        PrimitiveMember("AccumulativeGameStarts"),
        PrimitiveMember("MaxConsecutivePlayDays"),
        PrimitiveMember("ResetCount"),
        PrimitiveMember("LastRateUsShowDateTime", PrimitiveType::DateTime),
        SystemClassMember("skinVideosWatched", dictionary),
        MemberDeclaration{"skinNotifications", BinaryType::Object, PrimitiveType::Int32, {}, 0},
    };
    WriteClassRecord(out, 1, "Assets.Scripts.Managers.ProgressData", members, 2);
    // Writes 1 to 6 into the six figures in the order declared, which makes MaxScore 1 and
    // ResetCount 6.
    for (int32_t figure = 1; figure <= 6; ++figure) {
        out.WriteInt32(figure);
    }
    out.WriteUInt64(LocalDateTimeOf(Clock::from_time_t(1'650'000'000)));
    // The value of skinVideosWatched, expected to load as an empty map.
    WriteNull(out);
    // Not a value itself: the member skinNotifications is still waiting for one and gets it from
    // the class record that follows. A reader must step over the library and go on looking.
    WriteLibrary(out, 3, "an unused library");
    const std::array<MemberDeclaration, 3> mapMembers = {
        SystemClassMember("Comparer", comparer),
        PrimitiveMember("HashSize"),
        MemberDeclaration{"KeyValuePairs", BinaryType::Object, PrimitiveType::Int32, {}, 0},
    };
    // The map stands where its value is needed, not behind a reference to a later object. It is a
    // system class, so it names no library.
    WriteClassRecord(out, 4, dictionary, mapMembers, std::nullopt);
    const std::array<MemberDeclaration, 1> comparerMembers = {
        MemberDeclaration{"next", BinaryType::Object, PrimitiveType::Int32, {}, 0}};
    // Each record is left open at its one member, "next", and the following record fills it, so
    // the comparers nest to the given depth. comparerDepth must be at least 1, since the first of
    // them is the value of "Comparer" and owns id 100.
    for (int depth = 0; depth < comparerDepth; ++depth) {
        WriteClassRecord(out, 100 + depth, comparer, comparerMembers, std::nullopt);
    }
    // Fills "next" of the innermost comparer with the outermost one, which closes all of them and
    // makes a cycle. With a depth of 10, object 109 points back to object 100.
    WriteReference(out, 100);
    // A "HashSize" of 0 although two pairs follow: the number of entries has to come from the
    // array.
    out.WriteInt32(0);
    // An object array is its record type, its id 5 and its length 2, followed by the elements,
    // each a record of its own.
    out.WriteByte(static_cast<uint8_t>(RecordType::ArraySingleObject));
    out.WriteInt32(5);
    out.WriteInt32(2);
    // The value is declared before the key, so the parts of a pair must be found by name too.
    const std::array<MemberDeclaration, 2> pairMembers = {PrimitiveMember("value", PrimitiveType::Boolean),
                                                          PrimitiveMember("key")};
    // The first pair defines the layout, and the one with id -7 reuses it by naming -6. The values
    // follow in declared order: a single byte for the Boolean, then the key, giving {8, false} and
    // {-3, true}.
    WriteClassRecord(out, -6, pair, pairMembers, std::nullopt);
    out.WriteByte(0);
    out.WriteInt32(8);
    WriteClassWithId(out, -7, -6);
    out.WriteByte(1);
    out.WriteInt32(-3);
    WriteMessageEnd(out);
    return bytes;
}

TEST(NrbfReaderTest, MapsAreReadHoweverThePlatformLaidThemOut) {
    // Ten nested comparers stay within the reader's limit, and the cycle among them does not stop
    // the record from loading.
    const auto data = std::get<ProgressData>(SaveRecords::Decode(ProgressFromAnotherWriter(10)));
    EXPECT_EQ(data.MaxScore, 1);
    EXPECT_EQ(data.ResetCount, 6);
    EXPECT_EQ(data.LastRateUsShowDateTime, Clock::from_time_t(1'650'000'000));
    EXPECT_TRUE(data.skinVideosWatched.empty());
    // The extra parentheses keep the macro from splitting the map's initializer at its commas.
    EXPECT_EQ(data.skinNotifications, (std::map<int32_t, bool>{{8, false}, {-3, true}}));
}

TEST(NrbfReaderTest, NestingIsLimited) {
    // The file differs from the one in the test above in nothing but the number of nested
    // comparers, so the depth alone causes the failure. The limit must stay between what these two
    // files need.
    EXPECT_NE(DecodeFailure(ProgressFromAnotherWriter(40)).find("nested too deeply"), std::string::npos);
}

} // namespace
} // namespace rimshot
