/*
 * Turns game events into debug log lines: the hooks format their figures as text and pass them
 * with their own name to Note, which builds and writes the line.
 */
#include "services/Analytics.h"

#include "platform/core/Log.h"

#include <string>

namespace rimshot {

Ref<Analytics> Analytics::instance;

namespace {

// The hooks report nothing anywhere; the debug line lets a verbose run (and the tests) see them.
void Note(std::string_view hook, std::string_view figures = {}) {
    // For LevelComplete(4, 120) the line reads "Analytics: LevelComplete 4 120"; a hook without
    // figures ends at its name, with no trailing space.
    std::string line = "Analytics: ";
    line += hook;
    if (!figures.empty()) {
        line += ' ';
        line += figures;
    }
    Log::Debug(line);
}

} // namespace

void Analytics::OnStart() {
    // Of several instances, the last one started is kept here.
    instance = this;
}

void Analytics::ScoreEvent(int score) {
    Note("ScoreEvent", std::to_string(score));
}

void Analytics::TutorialPass() {
    Note("TutorialPass");
}

void Analytics::TutorialLose() {
    Note("TutorialLose");
}

void Analytics::ResetCount(int number) {
    Note("ResetCount", std::to_string(number));
}

void Analytics::LevelStart(int startLevel) {
    Note("LevelStart", std::to_string(startLevel));
}

void Analytics::LevelComplete(int completeLevel, int score) {
    Note("LevelComplete", std::to_string(completeLevel) + " " + std::to_string(score));
}

void Analytics::LevelLost(int lostLevel) {
    Note("LevelLost", std::to_string(lostLevel));
}

} // namespace rimshot
