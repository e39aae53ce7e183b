/*
 * Plays touches, presses and back keys into the scene's input at their scripted frames. The
 * constructor sorts each list, and Apply moves one cursor through each, so frames must be passed
 * in ascending order. Entries for frames already gone by are dropped, not played late. A touch
 * sets a flag that makes the next Apply lift the finger.
 */
#include "platform/app/ScriptedInput.h"

#include "platform/ui/Canvas.h"

#include <algorithm>
#include <utility>

namespace rimshot {

namespace {

template <class T>
void SortByFrame(std::vector<T>& items) {
    // Stable, so that entries of the same frame keep their given order; ApplyTouches uses just the
    // first touch of a frame.
    std::stable_sort(items.begin(), items.end(), [](const T& a, const T& b) { return a.frame < b.frame; });
}

} // namespace

ScriptedInput::ScriptedInput(std::vector<ScriptedTouch> touches, std::vector<ScriptedPress> presses,
                             std::vector<long> backs)
    : touches(std::move(touches)), presses(std::move(presses)), backs(std::move(backs)) {
    SortByFrame(this->touches);
    SortByFrame(this->presses);
    std::sort(this->backs.begin(), this->backs.end());
}

glm::vec2 ScriptedInput::ReferenceToScreen(glm::vec2 point, const Screen& screen) {
    const float scale = Canvas::ScaleFactor(screen);
    // Offsets are taken from the centre with y flipped: the reference point (540, 0) becomes (0,
    // 960), which at scale 1 on a 1080 × 1920 screen lands on (540, 1920), the top edge.
    const glm::vec2 fromCentre{point.x - Canvas::kReferenceWidth * 0.5f,
                               Canvas::kReferenceHeight * 0.5f - point.y};
    return glm::vec2(static_cast<float>(screen.width), static_cast<float>(screen.height)) * 0.5f +
           fromCentre * scale;
}

void ScriptedInput::LiftFinger(Input& input) {
    input.touchEnded = true;
    input.touchHeld = input.touchBegan;
    // A count of 1 drops to 0, or stays 1 when a touch also began in this frame; a count of 0
    // never goes negative.
    input.touchCount = std::max(input.touchCount - 1, input.touchBegan ? 1 : 0);
}

void ScriptedInput::Apply(long frame, Scene& scene) {
    ApplyTouches(frame, scene);
    ApplyPresses(frame, scene.input);
    ApplyBacks(frame, scene.input);
}

// A scripted finger lifts in the frame after it went down; a touch in that frame goes down again after
// the lift, as a quick second tap would.
void ScriptedInput::ApplyTouches(long frame, Scene& scene) {
    Input& input = scene.input;
    if (std::exchange(fingerDown, false)) {
        LiftFinger(input);
    }
    bool began = false;
    while (nextTouch < touches.size() && touches[nextTouch].frame <= frame) {
        if (touches[nextTouch].frame == frame && !began) {
            began = true;
            input.touchBegan = true;
            input.touchHeld = true;
            input.touchCount = std::max(input.touchCount, 1);
            input.touchPosition = ReferenceToScreen(touches[nextTouch].point, scene.screen);
            fingerDown = true;
        }
        // Advances past late and duplicate touches too, or the loop would never end.
        ++nextTouch;
    }
}

void ScriptedInput::ApplyPresses(long frame, Input& input) {
    while (nextPress < presses.size() && presses[nextPress].frame <= frame) {
        if (presses[nextPress].frame == frame) {
            input.Press(presses[nextPress].control);
        }
        ++nextPress;
    }
}

void ScriptedInput::ApplyBacks(long frame, Input& input) {
    while (nextBack < backs.size() && backs[nextBack] <= frame) {
        input.backReleased = input.backReleased || backs[nextBack] == frame;
        ++nextBack;
    }
}

} // namespace rimshot
