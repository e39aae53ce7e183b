/*
 * Builds the type names written for integer-keyed maps, recognises such names when they are read,
 * and computes the bucket count that goes with a map's size. Written names carry one fixed
 * assembly qualifier, while reading goes through SplitGenericName, which drops the qualifiers
 * before ClassifyPlatformClass compares the rest. DictionaryHashSize stands apart from the names
 * and replays a dictionary's growth with PrimeAtLeast.
 */
#include "progress/nrbf/DotNetNames.h"

#include <algorithm>
#include <climits>

namespace rimshot::nrbf {

namespace {

constexpr std::string_view kCoreLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
constexpr std::string_view kInt32 = "System.Int32";
constexpr std::string_view kBoolean = "System.Boolean";
constexpr std::string_view kDictionary = "System.Collections.Generic.Dictionary`2";
constexpr std::string_view kKeyValuePair = "System.Collections.Generic.KeyValuePair`2";
constexpr std::string_view kComparer = "System.Collections.Generic.GenericEqualityComparer`1";
constexpr std::string_view kGenericNamespace = "System.Collections.Generic.";
// Any of the platform's equality comparers may stand for the default one.
constexpr std::string_view kComparerSuffix = "EqualityComparer`1";

std::string_view ValueTypeName(MapValueType valueType) {
    return valueType == MapValueType::Int32 ? kInt32 : kBoolean;
}

// The inner brackets are part of the name: they keep the commas of the assembly qualifier apart
// from the comma between two arguments.
std::string Argument(std::string_view typeName) {
    return "[" + std::string(typeName) + ", " + std::string(kCoreLibrary) + "]";
}

std::string MapTypeName(std::string_view base, MapValueType valueType) {
    return std::string(base) + "[" + Argument(kInt32) + "," + Argument(ValueTypeName(valueType)) + "]";
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

std::optional<MapValueType> MapValueTypeOf(std::string_view typeName) {
    if (typeName == kInt32) {
        return MapValueType::Int32;
    }
    if (typeName == kBoolean) {
        return MapValueType::Boolean;
    }
    return std::nullopt;
}

// HashHelpers.primes of the platform's collections, up to where the table stops.
constexpr std::array<int32_t, 72> kPrimes = {
    3,       7,       11,      17,      23,      29,     37,      47,      59,      71,      89,
    107,     131,     163,     197,     239,     293,    353,     431,     521,     631,     761,
    919,     1103,    1327,    1597,    1931,    2333,   2801,    3371,    4049,    4861,    5839,
    7013,    8419,    10103,   12143,   14591,   17519,  21023,   25229,   30293,   36353,   43627,
    52361,   62851,   75431,   90523,   108631,  130363, 156437,  187751,  225307,  270371,  324449,
    389357,  467237,  560689,  672827,  807403,  968897, 1162687, 1395263, 1674319, 2009191, 2411033,
    2893249, 3471899, 4166287, 4999559, 5999471, 7199369};
// The platform skips primes p with p - 1 divisible by this, which hash poorly with its hash function.
constexpr int64_t kHashPrime = 101;

// Trial division by odd numbers up to the square root. It expects a candidate of at least 2, which
// holds because PrimeAtLeast calls it just for numbers past the end of the table.
bool IsPrime(int64_t candidate) {
    if (candidate % 2 == 0) {
        return candidate == 2;
    }
    for (int64_t divisor = 3; divisor * divisor <= candidate; divisor += 2) {
        if (candidate % divisor == 0) {
            return false;
        }
    }
    return true;
}

int64_t PrimeAtLeast(int64_t minimum) {
    // The table must stay sorted for this binary search. A minimum of 14 gives 17, and a minimum
    // that is itself in the table gives itself.
    const auto inTable = std::lower_bound(kPrimes.begin(), kPrimes.end(), minimum);
    if (inTable != kPrimes.end()) {
        return *inTable;
    }
    // Setting the lowest bit turns an even start into the next odd number, and steps of 2 then
    // skip the even ones.
    for (int64_t candidate = minimum | 1; candidate < INT32_MAX; candidate += 2) {
        if (IsPrime(candidate) && (candidate - 1) % kHashPrime != 0) {
            return candidate;
        }
    }
    // Reached when no suitable prime lies below INT32_MAX; the size asked for is then used as it
    // is.
    return minimum;
}

} // namespace

const std::string& DictionaryTypeName(MapValueType valueType) {
    // Local statics are initialised once even when threads make the first call together, so
    // callers can share the returned reference without a lock.
    static const std::string ints = MapTypeName(kDictionary, MapValueType::Int32);
    static const std::string booleans = MapTypeName(kDictionary, MapValueType::Boolean);
    return valueType == MapValueType::Int32 ? ints : booleans;
}

const std::string& KeyValuePairTypeName(MapValueType valueType) {
    static const std::string ints = MapTypeName(kKeyValuePair, MapValueType::Int32);
    static const std::string booleans = MapTypeName(kKeyValuePair, MapValueType::Boolean);
    return valueType == MapValueType::Int32 ? ints : booleans;
}

const std::string& KeyValuePairArrayTypeName(MapValueType valueType) {
    static const std::string ints = KeyValuePairTypeName(MapValueType::Int32) + "[]";
    static const std::string booleans = KeyValuePairTypeName(MapValueType::Boolean) + "[]";
    return valueType == MapValueType::Int32 ? ints : booleans;
}

const std::string& Int32ComparerTypeName() {
    static const std::string name = std::string(kComparer) + "[" + Argument(kInt32) + "]";
    return name;
}

std::optional<GenericName> SplitGenericName(std::string_view text) {
    const size_t open = text.find('[');
    // "[[" and "]]" need four characters from the first bracket on. The length test stands before
    // the look at text[open + 1], so that index stays inside the text.
    if (open == std::string_view::npos || open == 0 || text.size() < open + 4 || text[open + 1] != '[' ||
        text.back() != ']') {
        return std::nullopt;
    }
    GenericName name;
    name.base = text.substr(0, open);
    // Drops the base name and the outer pair of brackets, leaving "[Arg1, ...],[Arg2, ...]".
    std::string_view rest = text.substr(open + 1, text.size() - open - 2);
    while (!rest.empty()) {
        const size_t close = rest.find(']');
        // The last test comes before the store below, so a third argument is refused instead of
        // written past the two-element array.
        if (rest.front() != '[' || close == std::string_view::npos ||
            name.argumentCount == static_cast<int>(name.arguments.size())) {
            return std::nullopt;
        }
        const std::string_view qualified = rest.substr(1, close - 1);
        // The search above stops at the first ']', which in a nested generic belongs to the inner
        // type. An opening bracket inside the piece gives that case away.
        if (qualified.find('[') != std::string_view::npos) {
            return std::nullopt;
        }
        // The type name ends at the first comma; without a comma, substr takes the whole piece.
        name.arguments[name.argumentCount++] = Trimmed(qualified.substr(0, qualified.find(',')));
        rest.remove_prefix(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ',') {
                return std::nullopt;
            }
            rest.remove_prefix(1);
        }
    }
    return name;
}

PlatformClassName ClassifyPlatformClass(std::string_view className) {
    const std::optional<GenericName> name = SplitGenericName(className);
    // A successful split has at least one argument, since the text must go on with "[[", so
    // arguments[0] is set here.
    if (!name || name->arguments[0] != kInt32) {
        return {};
    }
    // Prefix and suffix are tested apart, so the comparer's class name may vary between them. Its
    // single argument is the key type, already known to be Int32.
    if (name->argumentCount == 1 && name->base.starts_with(kGenericNamespace) &&
        name->base.ends_with(kComparerSuffix)) {
        return {PlatformClass::Comparer, MapValueType::Int32};
    }
    if (name->argumentCount != 2) {
        return {};
    }
    const std::optional<MapValueType> valueType = MapValueTypeOf(name->arguments[1]);
    if (!valueType) {
        return {};
    }
    if (name->base == kDictionary) {
        return {PlatformClass::Dictionary, *valueType};
    }
    if (name->base == kKeyValuePair) {
        return {PlatformClass::KeyValuePair, *valueType};
    }
    return {};
}

// A new dictionary takes the smallest prime on its first entry and, whenever it is full, grows to the
// smallest prime of at least twice its size.
int32_t DictionaryHashSize(size_t count) {
    if (count == 0) {
        return 0;
    }
    int64_t size = kPrimes.front();
    // With 4 entries the size goes from 3 to the prime at or above 6, which is 7; with 8 entries
    // it goes on to 17. The second condition keeps 2 * size within 32 bits, which the cast at the
    // end relies on.
    while (static_cast<int64_t>(count) > size && size < INT32_MAX / 2) {
        size = PrimeAtLeast(2 * size);
    }
    return static_cast<int32_t>(size);
}

} // namespace rimshot::nrbf
