#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiText.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace rimshot {

class Scene;

// The native-style yes/no question: a dim over the whole screen, a rounded panel with a title, a
// message and two buttons, on a modal canvas above every other. While it is shown it takes every touch
// and the back key (the back key answers no), so nothing reaches the game. It is built once per scene on
// first use, hides itself after an answer and then calls that answer's callback. It goes with its scene
// at a reload (a question still open then is dropped unanswered).
class YesNoDialog : public Component {
public:
    // Above every canvas the game makes.
    static constexpr int kSortOrder = 32000;

    // Shows the question on the scene's dialog; a question already shown is replaced, unanswered.
    // Makes the scene's event system when it has none. The reference is valid until the frame ends.
    static YesNoDialog& Show(Scene& scene, std::string_view title, std::string_view message,
                             std::string_view yesText, std::string_view noText, std::function<void()> onYes,
                             std::function<void()> onNo);
    // The scene's dialog, shown or not; null before the first Show. Valid during the call.
    static YesNoDialog* Find(const Scene& scene);
    static bool IsShownIn(const Scene& scene);

    bool IsShown() const;
    // Tells the questions apart: each Show gets a new number, never 0.
    uint64_t QuestionNumber() const { return questionNumber; }
    // Hides the dialog, then calls the callback of the answer (as its buttons and the back key do).
    void Answer(bool yes);

    // Its parts, for the game's bot and for tests; null if destroyed.
    Button* YesButton() const { return yesButton.Get(); }
    Button* NoButton() const { return noButton.Get(); }
    UiText* TitleText() const { return title.Get(); }
    UiText* MessageText() const { return message.Get(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    static YesNoDialog& Build(Scene& scene);
    void AnswerYes() { Answer(true); }
    void AnswerNo() { Answer(false); }

    Ref<UiText> title;
    Ref<UiText> message;
    Ref<UiText> yesLabel;
    Ref<UiText> noLabel;
    Ref<Button> yesButton;
    Ref<Button> noButton;
    std::function<void()> onYes;
    std::function<void()> onNo;
    uint64_t questionNumber = 0;
};

// A question asked through the scene's YesNoDialog: its texts and what each answer does. A plain value,
// set with the scene; an answer bound to a component holds it by a Ref and checks it.
class YesNoQuestion {
public:
    std::string title;
    std::string message;
    std::string yesText;
    std::string noText;
    std::function<void()> onYes;
    std::function<void()> onNo;

    void Show(Scene& scene);
    // Whether the dialog shows this question now (it may have been replaced by another since).
    bool IsOpen(const Scene& scene) const;

private:
    uint64_t shownAs = 0;
};

} // namespace rimshot
