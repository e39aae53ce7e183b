#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rimshot::nrbf {

// The .NET names and layout details that save files carry for the platform's own types: the generic
// hash map, its key/value pairs and its default comparer, as Mono and .NET write them.

// The value type of a map keyed by 32-bit integers.
enum class MapValueType { Int32, Boolean };

// Texts built once on first use; they stay valid for the whole run.
const std::string& DictionaryTypeName(MapValueType valueType);
const std::string& KeyValuePairTypeName(MapValueType valueType);
const std::string& KeyValuePairArrayTypeName(MapValueType valueType);
const std::string& Int32ComparerTypeName();

// "Name`2[[Arg1, Assembly...],[Arg2, Assembly...]]" split into "Name`2" and the argument type names
// without their assemblies (views into the text). Nothing for any other form, including nested generics.
struct GenericName {
    std::string_view base;
    std::array<std::string_view, 2> arguments;
    int argumentCount = 0;
};
std::optional<GenericName> SplitGenericName(std::string_view text);

// What a class name stands for among the platform types a save file may hold.
enum class PlatformClass { None, Dictionary, KeyValuePair, Comparer };
struct PlatformClassName {
    PlatformClass kind = PlatformClass::None;
    // For dictionaries and pairs.
    MapValueType valueType = MapValueType::Int32;
};
// Accepts any assembly qualifiers, so files from .NET Framework, .NET and Mono all match.
PlatformClassName ClassifyPlatformClass(std::string_view className);

// The "HashSize" the platform's dictionary has after `count` entries were added to a new one: the prime
// bucket count it grows through. Zero for a map that never held an entry.
int32_t DictionaryHashSize(size_t count);

} // namespace rimshot::nrbf
