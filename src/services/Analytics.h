#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rimshot {

// The hooks the game calls at its key moments; they have no effect (each writes a debug line) and are
// where an analytics service would be attached.
class Analytics : public Component {
public:
    // Set before the first frame.
    static Ref<Analytics> instance;

    void OnStart() override;

    void ScoreEvent(int score);
    void TutorialPass();
    void TutorialLose();
    void ResetCount(int number);
    void LevelStart(int startLevel);
    void LevelComplete(int completeLevel, int score);
    void LevelLost(int lostLevel);
};

} // namespace rimshot
