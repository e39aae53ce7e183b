#include "platform/tween/KeyCurve.h"

#include <algorithm>
#include <utility>

namespace rimshot {

namespace {

bool EarlierKey(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

// The Hermite segment from a to b at time t, a.time <= t < b.time. The tangents are slopes, so they are
// scaled by the segment's length to become the basis' derivatives over s in [0, 1].
float EvaluateSegment(const Keyframe& a, const Keyframe& b, float t) {
    const float dt = b.time - a.time;
    const float s = (t - a.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

} // namespace

KeyCurve::KeyCurve(std::initializer_list<Keyframe> keys) : keys(keys) {
    SortKeys();
}

KeyCurve::KeyCurve(std::vector<Keyframe> keys) : keys(std::move(keys)) {
    SortKeys();
}

void KeyCurve::AddKey(Keyframe key) {
    keys.insert(std::upper_bound(keys.begin(), keys.end(), key, EarlierKey), key);
}

void KeyCurve::SortKeys() {
    std::stable_sort(keys.begin(), keys.end(), EarlierKey);
}

// Without keys, or at a time outside the keys' range, the curve's value needs no segment.
std::optional<float> KeyCurve::ValueOutsideKeys(float time) const {
    if (keys.empty()) {
        return 0.0f;
    }
    if (!(time > keys.front().time)) {
        return keys.front().value;
    }
    if (time >= keys.back().time) {
        return keys.back().value;
    }
    return std::nullopt;
}

float KeyCurve::Evaluate(float time) const {
    if (const std::optional<float> outside = ValueOutsideKeys(time)) {
        return *outside;
    }
    // The first key after time; the one before it starts the segment (so the segment has a length).
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), Keyframe{time, 0.0f, 0.0f, 0.0f}, EarlierKey);
    return EvaluateSegment(*(next - 1), *next, time);
}

float KeyCurve::EvaluateAscending(float time, size_t& next) const {
    if (const std::optional<float> outside = ValueOutsideKeys(time)) {
        return *outside;
    }
    // The first key after time, as Evaluate's search finds it; it lies no earlier than for a smaller time.
    next = std::max<size_t>(next, 1);
    while (!(time < keys[next].time)) {
        ++next;
    }
    return EvaluateSegment(keys[next - 1], keys[next], time);
}

} // namespace rimshot
