/*
 * Each event hook has an empty body, so calling one leaves the game unchanged.
 */
#include "services/Analytics.h"

namespace rimshot {

Ref<Analytics> Analytics::instance;

void Analytics::OnStart() {
    // Assigned without a check, so the component that starts last holds the reference.
    instance = this;
}

void Analytics::ScoreEvent(int /*score*/) {}

void Analytics::TutorialPass() {}

void Analytics::TutorialLose() {}

void Analytics::ResetCount(int /*number*/) {}

void Analytics::LevelStart(int /*startLevel*/) {}

void Analytics::LevelComplete(int /*completeLevel*/, int /*score*/) {}

void Analytics::LevelLost(int /*lostLevel*/) {}

} // namespace rimshot
