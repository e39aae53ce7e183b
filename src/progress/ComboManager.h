#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TuningRange.h"

namespace rimshot {

// The authored tuning of the combo manager, with its defaults.
struct ComboSettings {
    int MaxComboMultiplier = 5; // the combo ring has a picture for each multiplier up to 5
    static constexpr TuningRange<int> MaxComboMultiplierRange{1, 5};
    float timeDeltaForCombo = 0.8f; // game seconds after the last combo step
    static constexpr TuningRange<float> timeDeltaForComboRange{0.0f, 10.0f};

    friend bool operator==(const ComboSettings&, const ComboSettings&) = default;
};

// The combo multiplier: each quick ordinary landing raises it by one, up to a ceiling; it falls back to
// 1 after a quiet spell of game time, a failed wire, or a landing that leads onto a booster chain.
class ComboManager : public Component, public ComboSettings {
public:
    static Ref<ComboManager> instance;

    // The authored tuning as a whole, as the scene builder hands it over.
    ComboSettings& Settings() { return *this; }

    // Game time of the last combo step.
    double lastComboTime = 0.0;

    // Points the next ordinary landing earns.
    int ComboMultiplier() const { return comboMultiplier; }

    void OnCreate() override;
    // Falls back to 1 once the combo window has passed.
    void OnUpdate() override;

    // A combo step after an ordinary landing was scored.
    void CheckForCombo();
    void ResetCombo();
    void SetCombo(int number);

private:
    int comboMultiplier = 1;
};

} // namespace rimshot
