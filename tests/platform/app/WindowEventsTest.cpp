/*
 * Feeds hand-made SDL events to WindowEvents and checks what reaches the scene's input and screen
 * size, and whether quitting or pausing was asked for. Small builders make the Steps, Cases lists
 * them with the Outcome each should give, and one parameterized test plays every case against a
 * fresh scene and a hidden window. A step is either an event to translate or a frame boundary,
 * which lets a case tell what happened in the current frame from what is still going on. Outcomes
 * are compared after the last step.
 */
#include "platform/app/WindowEvents.h"

#include <SDL.h>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace rimshot {
namespace {

// The window the events come from, in points; the screen has as many pixels unless a case says otherwise.
constexpr glm::ivec2 kWindow{540, 960};
// How far a translated position may be from the one expected: a pixel, so the test holds whichever
// point of a pixel (corner or centre) the translation takes.
constexpr float kPixelTolerance = 1.0f;

// One thing that reaches the backend: an SDL event, or the start of the next frame.
struct Step {
    SDL_Event event{};
    bool nextFrame = false;
};

// Flags such as touchBegan describe a single frame, so a case puts this between a press and what
// follows when the press itself should no longer show.
Step NextFrame() {
    Step step;
    step.nextFrame = true;
    return step;
}

// The base of the other event builders. It sets the type alone; what they do not fill in stays
// zero.
Step Plain(Uint32 type) {
    Step step;
    step.event.type = type;
    return step;
}

// The pressed or released state follows from the type, so the two cannot disagree. Passing
// SDL_TOUCH_MOUSEID as the mouse makes the event look like the copy SDL generates from a finger.
// Positions are in window points with y measured down from the top.
Step MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 mouse = 0) {
    Step step = Plain(type);
    step.event.button.which = mouse;
    step.event.button.button = button;
    step.event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    step.event.button.clicks = 1;
    step.event.button.x = x;
    step.event.button.y = y;
    return step;
}

Step MouseDown(int x, int y) {
    return MouseButton(SDL_MOUSEBUTTONDOWN, x, y);
}

Step MouseUp(int x, int y) {
    return MouseButton(SDL_MOUSEBUTTONUP, x, y);
}

// The left button is marked as held, making this a drag and not a hover.
Step MouseMove(int x, int y) {
    Step step = Plain(SDL_MOUSEMOTION);
    step.event.motion.state = SDL_BUTTON_LMASK;
    step.event.motion.x = x;
    step.event.motion.y = y;
    return step;
}

// (x, y) in fractions of the window from its top left, as SDL reports fingers.
Step Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    Step step = Plain(type);
    // All fingers share one touch device, so the finger id alone tells them apart.
    step.event.tfinger.touchId = 1;
    step.event.tfinger.fingerId = finger;
    step.event.tfinger.x = x;
    step.event.tfinger.y = y;
    step.event.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
    return step;
}

Step FingerDown(SDL_FingerID finger, float x, float y) {
    return Finger(SDL_FINGERDOWN, finger, x, y);
}

Step FingerUp(SDL_FingerID finger, float x, float y) {
    return Finger(SDL_FINGERUP, finger, x, y);
}

Step FingerMove(SDL_FingerID finger, float x, float y) {
    return Finger(SDL_FINGERMOTION, finger, x, y);
}

// Escape and Android's back key go through here as key codes. Cases use both directions, since a
// press must not count as back while a release must.
Step Key(Uint32 type, SDL_Keycode key) {
    Step step = Plain(type);
    step.event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    step.event.key.keysym.sym = key;
    return step;
}

// For a size change data1 and data2 are the new width and height; the other window events here
// leave them at zero.
Step WindowChange(SDL_WindowEventID change, int data1 = 0, int data2 = 0) {
    Step step = Plain(SDL_WINDOWEVENT);
    step.event.window.event = static_cast<Uint8>(change);
    step.event.window.data1 = data1;
    step.event.window.data2 = data2;
    return step;
}

// What the scene and the backend should show after a case's steps.
struct Outcome {
    // The defaults describe a scene in which nothing happened. Fields a case leaves out are still
    // checked against them, position excepted, so RightButtonIsNoTouch, which names no outcome,
    // demands no touch, a count of 0 and an unchanged screen.
    bool began = false;
    bool held = false;
    bool ended = false;
    int count = 0;
    std::optional<glm::vec2> position{}; // screen pixels from the bottom left; unset: not checked
    bool back = false;
    glm::ivec2 screen = kWindow;
    bool quit = false;
    bool paused = false;
};

struct Case {
    std::string name;
    std::vector<Step> steps;
    Outcome expected{};
    // Window size is in points and screen size in pixels. They differ in the high-density case,
    // where the ratio between them is the scale, and in the resize cases, where the window already
    // has its new size while the scene still holds the old one until the event arrives.
    glm::ivec2 window = kWindow; // the window's size when the steps come in
    glm::ivec2 screen = kWindow; // scene.screen before the steps
};

// GoogleTest finds this by argument type and prints the name of a failing case instead of its raw
// bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// Fingers at a quarter of the window across and down, and at the middle: in pixels of a 540 × 960 screen.
constexpr glm::vec2 kQuarter{135.0f, 720.0f};
// Half of 540 and half of 960; at the middle, measuring y from the top or from the bottom gives
// the same value.
constexpr glm::vec2 kMiddle{270.0f, 480.0f};

// Expected positions come from flipping y and scaling points to pixels. A press at (100, 200) in
// the 540 × 960 window gives y = 960 - 200 = 760. On the 1080 × 1920 screen the scale is 2, so it
// lands at x = 200 and y = 1920 - 400 = 1520. After the resize to 720 × 1280 the same press gives
// y = 1280 - 200 = 1080. Names become test names, so they must be unique and hold only characters
// GoogleTest accepts there.
std::vector<Case> Cases() {
    return {
        // The mouse as touch 0, the y measured up from the bottom.
        {.name = "MouseDownBeginsTouchZero",
         .steps = {MouseDown(100, 200)},
         .expected = {.began = true, .held = true, .count = 1, .position = glm::vec2(100, 760)}},
        {.name = "MouseUpEndsTouchZeroWhereItLifts",
         .steps = {MouseDown(100, 200), NextFrame(), MouseUp(300, 400)},
         .expected = {.ended = true, .position = glm::vec2(300, 560)}},
        {.name = "TapWithinOneFrameBothBeginsAndEnds",
         .steps = {MouseDown(100, 200), MouseUp(100, 200)},
         .expected = {.began = true, .ended = true, .position = glm::vec2(100, 760)}},
        {.name = "MouseDragMovesTouchZero",
         .steps = {MouseDown(100, 200), NextFrame(), MouseMove(150, 900)},
         .expected = {.held = true, .count = 1, .position = glm::vec2(150, 60)}},
        {.name = "RightButtonIsNoTouch",
         .steps = {MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200, SDL_BUTTON_RIGHT)}},
        {.name = "HighDensityScreenScalesPointsToPixels",
         .steps = {MouseDown(100, 200)},
         .expected = {.began = true,
                      .held = true,
                      .count = 1,
                      .position = glm::vec2(200, 1520),
                      .screen = {1080, 1920}},
         .screen = {1080, 1920}},

        // Fingers: the first one down is touch 0, the others are counted.
        {.name = "FirstFingerBeginsTouchZero",
         .steps = {FingerDown(0, 0.25f, 0.25f)},
         .expected = {.began = true, .held = true, .count = 1, .position = kQuarter}},
        {.name = "SecondFingerIsCountedButTouchZeroStaysTheFirst",
         .steps = {FingerDown(0, 0.25f, 0.25f), FingerDown(1, 0.75f, 0.5f), FingerMove(1, 0.5f, 0.9f)},
         .expected = {.began = true, .held = true, .count = 2, .position = kQuarter}},
        {.name = "SecondFingerLiftingKeepsTouchZeroHeld",
         .steps = {FingerDown(0, 0.25f, 0.25f), FingerDown(1, 0.75f, 0.5f), NextFrame(),
                   FingerUp(1, 0.75f, 0.5f)},
         .expected = {.held = true, .count = 1, .position = kQuarter}},
        {.name = "FirstFingerLiftingEndsTouchZeroWhileTheSecondStaysDown",
         .steps = {FingerDown(0, 0.25f, 0.25f), FingerDown(1, 0.75f, 0.5f), NextFrame(),
                   FingerMove(0, 0.5f, 0.5f), FingerUp(0, 0.5f, 0.5f)},
         .expected = {.ended = true, .count = 1, .position = kMiddle}},
        {.name = "NextFingerDownTakesOverTouchZeroOnceItIsFree",
         .steps = {FingerDown(0, 0.25f, 0.25f), FingerDown(1, 0.75f, 0.5f), FingerUp(0, 0.25f, 0.25f),
                   NextFrame(), FingerDown(2, 0.5f, 0.5f)},
         .expected = {.began = true, .held = true, .count = 2, .position = kMiddle}},
        {.name = "MouseCopyOfAFingerIsNotCountedTwice",
         .steps = {FingerDown(0, 0.25f, 0.25f),
                   MouseButton(SDL_MOUSEBUTTONDOWN, 135, 240, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
         .expected = {.began = true, .held = true, .count = 1, .position = kQuarter}},
        {.name = "MouseDoesNotEndAFingersTouch",
         .steps = {FingerDown(0, 0.25f, 0.25f), NextFrame(), MouseDown(10, 10), MouseUp(10, 10)},
         .expected = {.held = true, .count = 1, .position = kQuarter}},

        // The back key counts when it is released.
        {.name = "EscapeReleasedIsBack", .steps = {Key(SDL_KEYUP, SDLK_ESCAPE)}, .expected = {.back = true}},
        {.name = "AndroidBackReleasedIsBack",
         .steps = {Key(SDL_KEYUP, SDLK_AC_BACK)},
         .expected = {.back = true}},
        {.name = "EscapePressedIsNotBackYet", .steps = {Key(SDL_KEYDOWN, SDLK_ESCAPE)}},
        {.name = "OtherKeyIsNotBack", .steps = {Key(SDL_KEYUP, SDLK_SPACE)}},

        // The window.
        {.name = "ResizeSetsTheScreenSize",
         .steps = {WindowChange(SDL_WINDOWEVENT_SIZE_CHANGED, 720, 1280)},
         .expected = {.screen = {720, 1280}},
         .window = {720, 1280}},
        {.name = "TouchAfterAResizeIsMeasuredFromTheNewBottom",
         .steps = {WindowChange(SDL_WINDOWEVENT_SIZE_CHANGED, 720, 1280), MouseDown(100, 200)},
         .expected = {.began = true,
                      .held = true,
                      .count = 1,
                      .position = glm::vec2(100, 1080),
                      .screen = {720, 1280}},
         .window = {720, 1280}},
        {.name = "QuitRequestsQuit", .steps = {Plain(SDL_QUIT)}, .expected = {.quit = true}},
        {.name = "ClosingTheWindowRequestsQuit",
         .steps = {WindowChange(SDL_WINDOWEVENT_CLOSE)},
         .expected = {.quit = true}},
        {.name = "TerminatingRequestsQuit",
         .steps = {Plain(SDL_APP_TERMINATING)},
         .expected = {.quit = true}},
        {.name = "GoingToTheBackgroundPauses",
         .steps = {Plain(SDL_APP_WILLENTERBACKGROUND)},
         .expected = {.paused = true}},
        {.name = "MinimizingPauses",
         .steps = {WindowChange(SDL_WINDOWEVENT_MINIMIZED)},
         .expected = {.paused = true}},
        {.name = "ComingBackResumes",
         .steps = {Plain(SDL_APP_WILLENTERBACKGROUND), Plain(SDL_APP_DIDENTERFOREGROUND)}},
    };
}

// The translation reads the window's size, so each case gets a real (hidden) window from SDL's offscreen
// driver: no display needed.
class WindowEventsTest : public ::testing::TestWithParam<Case> {
protected:
    static void SetUpTestSuite() {
        // The hint has to come before the video start below, because SDL picks its driver at that
        // point.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        videoStarted = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        if (!videoStarted) {
            // Copied into a string because later SDL calls may overwrite SDL's own error text.
            problem = SDL_GetError();
        }
    }
    static void TearDownTestSuite() {
        // Stops video only if it started, so that each successful start is matched by one stop.
        if (videoStarted) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            videoStarted = false;
        }
    }

    // Skipping here keeps the test body from running, so a machine where SDL video cannot start
    // reports skips and not failures.
    void SetUp() override {
        if (!videoStarted) {
            GTEST_SKIP() << "Skipped: SDL video does not start: " << problem;
        }
    }

    // Shared by the whole suite, since video starts once for all cases; static members are what
    // the suite-level functions can reach.
    static inline bool videoStarted = false;
    static inline std::string problem;
};

TEST_P(WindowEventsTest, ReachesTheScene) {
    const Case& c = GetParam();
    // The deleter closes the window on every way out, including a failed assertion. Being declared
    // before the WindowEvents that is given its pointer, the window is also destroyed after it.
    const std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window(
        SDL_CreateWindow("WindowEventsTest", 0, 0, c.window.x, c.window.y, SDL_WINDOW_HIDDEN),
        SDL_DestroyWindow);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    Scene scene;
    // The starting screen size must be in place before the first step, because a press is
    // converted to screen pixels as it is handled.
    scene.screen.width = c.screen.x;
    scene.screen.height = c.screen.y;
    WindowEvents events(window.get());

    // Events go straight to Handle and not through SDL's queue, so those SDL raises for the real
    // window cannot mix with the case's own.
    for (const Step& step : c.steps) {
        if (step.nextFrame) {
            // Starts a new frame on the input without ending touches: in MouseDragMovesTouchZero,
            // touchBegan is false afterwards while touchHeld stays true.
            scene.input.BeginFrame();
        } else {
            events.Handle(step.event, scene);
        }
    }

    const Input& input = scene.input;
    const Outcome& expected = c.expected;
    EXPECT_EQ(input.touchBegan, expected.began);
    EXPECT_EQ(input.touchHeld, expected.held);
    EXPECT_EQ(input.touchEnded, expected.ended);
    EXPECT_EQ(input.touchCount, expected.count);
    // Cases without a position, such as those for keys and quitting, have no touch to measure.
    if (expected.position) {
        EXPECT_NEAR(input.touchPosition.x, expected.position->x, kPixelTolerance);
        EXPECT_NEAR(input.touchPosition.y, expected.position->y, kPixelTolerance);
    }
    EXPECT_EQ(input.backReleased, expected.back);
    EXPECT_EQ(scene.screen.width, expected.screen.x);
    EXPECT_EQ(scene.screen.height, expected.screen.y);
    // Quit and pause requests are read from the translator itself, not from the scene.
    EXPECT_EQ(events.QuitRequested(), expected.quit);
    EXPECT_EQ(events.Paused(), expected.paused);
}

INSTANTIATE_TEST_SUITE_P(Events, WindowEventsTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

} // namespace
} // namespace rimshot
