#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace rimshot {

// FNV-1a (64 bits) over the bytes it is fed, from a start value: the algorithm's own offset basis unless
// a hash recorded elsewhere was made from another one.
class Fnv1a {
public:
    static constexpr uint64_t kOffsetBasis = 14695981039346656037ull;

    explicit Fnv1a(uint64_t start = kOffsetBasis) : hash(start) {}

    void Add(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            hash = (hash ^ bytes[i]) * 1099511628211ull;
        }
    }
    void Add(std::string_view text) { Add(text.data(), text.size()); }
    template <class T>
    void AddValue(const T& value) {
        Add(&value, sizeof value);
    }
    uint64_t Value() const { return hash; }

private:
    uint64_t hash;
};

} // namespace rimshot
