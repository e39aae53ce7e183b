#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <vector>

namespace rimshot {

// One key of a KeyCurve. Tangents are slopes: value per unit of time.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

// A value over time made of keys joined by cubic Hermite segments. Used as a tween's ease (over normalised
// time) and for line widths. Evaluating allocates nothing; Keys() stays valid until the curve changes.
class KeyCurve {
public:
    KeyCurve() = default;
    KeyCurve(std::initializer_list<Keyframe> keys);
    explicit KeyCurve(std::vector<Keyframe> keys);

    // Keeps the keys in time order; a key at the time of others goes after them.
    void AddKey(Keyframe key);
    const std::vector<Keyframe>& Keys() const { return keys; }
    int KeyCount() const { return static_cast<int>(keys.size()); }
    bool IsEmpty() const { return keys.empty(); }
    // Removes every key; the storage is kept for the next keys.
    void Clear() { keys.clear(); }

    // The curve's value at a time: 0 without keys, the first or last key's value outside the keys' range.
    float Evaluate(float time) const;
    // The same value, for a run of times that never decrease: `next` (0 before the first time) keeps
    // the place reached in the keys, so a run walks them once instead of searching them for each time.
    float EvaluateAscending(float time, size_t& next) const;

private:
    void SortKeys();
    std::optional<float> ValueOutsideKeys(float time) const;

    std::vector<Keyframe> keys;
};

} // namespace rimshot
