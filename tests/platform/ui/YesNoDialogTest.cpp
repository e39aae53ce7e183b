/*
 * Checks that a yes/no dialog holds back touches and the back key from the game while it is shown,
 * and gives one answer per question. The scene puts a full-screen game button behind the dialog
 * and a component that counts the input its update sees. Both the button's clicks and the dialog's
 * answers go into one list of strings, so their order and number can be compared. Input is fed
 * through the scene's press, release, tap and back helpers.
 */
#include "InterfaceScene.h"

#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "platform/ui/YesNoDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rimshot {
namespace {

using testing::InterfaceScene;

// Stands for the game: records the touches and back keys its update sees.
class GameInput : public Component {
public:
    // Reads the scene's input flags directly, without the event system, so a count of 0 means that
    // the flags were already taken away when updates ran.
    void OnUpdate() override {
        const Input& input = GetScene().input;
        touches += input.touchBegan ? 1 : 0;
        backs += input.backReleased ? 1 : 0;
    }
    int touches = 0;
    int backs = 0;
};

// The midpoint of two opposite corners is the centre whatever the element's pivot, which the
// transform's position would not give.
glm::vec2 CentreOf(const Component& element) {
    const glm::vec3 p = element.GetComponent<RectTransform>()->WorldCorners()[0];
    const glm::vec3 q = element.GetComponent<RectTransform>()->WorldCorners()[2];
    return {(p.x + q.x) * 0.5f, (p.y + q.y) * 0.5f};
}

struct DialogScene : InterfaceScene {
    DialogScene() {
        game = &scene.CreateObject("Game").AddComponent<GameInput>();
        RectTransform& rect = AddElement("GameButton", {0.5f, 0.5f}, {0, 0}, {1080, 1920});
        rect.Owner().AddComponent<UiImage>();
        rect.Owner().AddComponent<Button>().OnClick.Add([this] { answers.push_back("game button"); });
        Frame();
    }
    // The callbacks note whether the dialog is still shown when they run, so a plain "yes" or "no"
    // also proves that it was hidden first.
    YesNoDialog& Ask() {
        return YesNoDialog::Show(
            scene, "Quit?", "Your progress is saved.", "Yes", "No",
            [this] { answers.push_back(YesNoDialog::IsShownIn(scene) ? "yes while shown" : "yes"); },
            [this] { answers.push_back(YesNoDialog::IsShownIn(scene) ? "no while shown" : "no"); });
    }
    GameInput* game;
    std::vector<std::string> answers;
};

TEST(YesNoDialog, TakesEveryTouchWhileShown) {
    DialogScene ui;
    ui.Ask();
    ASSERT_TRUE(YesNoDialog::IsShownIn(ui.scene));

    ui.Press({60, 60}); // on the dim, over the game's button
    EXPECT_TRUE(ui.events->IsPointerOverElement(0));
    ui.Release({60, 60});
    ui.Tap({540, 960}); // on the panel, between the dialog's buttons
    EXPECT_EQ(ui.game->touches, 0);
    EXPECT_TRUE(ui.answers.empty());
    EXPECT_TRUE(YesNoDialog::IsShownIn(ui.scene));

    // Switched off without an answer, so neither callback runs. The tap then lands on the
    // full-screen game button and the game still counts it: an ordinary button does not hide
    // touches from the game.
    YesNoDialog::Find(ui.scene)->Owner().SetActive(false);
    ui.Tap({60, 60});
    EXPECT_EQ(ui.game->touches, 1) << "touches reach the game again once it is gone";
}

TEST(YesNoDialog, CanvasesInFrontOfItGetNoTouchesEither) {
    DialogScene ui;
    SceneObject& top = ui.scene.CreateObject("Top");
    // One step in front of the dialog, so by sort order alone this full-screen button would win
    // the tap. The dialog's dim must be found there instead.
    top.AddComponent<Canvas>().sortOrder = YesNoDialog::kSortOrder + 1;
    RectTransform& rect = ui.scene.CreateObject("TopButton", &top.transform).AddComponent<RectTransform>();
    rect.SetPlacement({0, 0}, {1, 1}, {0, 0}, {0, 0});
    rect.Owner().AddComponent<UiImage>();
    rect.Owner().AddComponent<Button>().OnClick.Add([&ui] { ui.answers.push_back("top button"); });
    ui.Ask();
    ui.Tap({60, 60});
    EXPECT_TRUE(ui.answers.empty());
    EXPECT_EQ(ui.events->ElementAt({60, 60})->name, "Dim");
}

TEST(YesNoDialog, BackKeyAnswersNoAndIsKeptFromTheGame) {
    DialogScene ui;
    ui.Ask();
    ui.PressBack();
    EXPECT_EQ(ui.answers, std::vector<std::string>{"no"}) << "hidden before the callback";
    EXPECT_EQ(ui.game->backs, 0);

    ui.PressBack();
    EXPECT_EQ(ui.game->backs, 1) << "the next back key is the game's";
    EXPECT_EQ(ui.answers.size(), 1u);
}

struct AnswerCase {
    const char* name;
    bool tapYes;
    const char* expected;
};

class DialogAnswer : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(DialogAnswer, TappingAButtonAnswersOnceAndHides) {
    DialogScene ui;
    YesNoDialog& dialog = ui.Ask();
    // Lets the layout settle before the button's corners are read for the tap point.
    ui.Frame();
    const glm::vec2 point = CentreOf(GetParam().tapYes ? *dialog.YesButton() : *dialog.NoButton());
    ui.Press(point);
    EXPECT_TRUE(ui.answers.empty()) << "answers on release";
    ui.Release(point);
    EXPECT_EQ(ui.answers, std::vector<std::string>{GetParam().expected});
    EXPECT_FALSE(dialog.IsShown());
    EXPECT_EQ(ui.game->touches, 0);

    // The same point now reaches the full-screen game button, which shows both that the dialog has
    // let go and that it gives no second answer.
    ui.Tap(point);
    EXPECT_EQ(ui.answers.size(), 2u);
    EXPECT_EQ(ui.answers[1], "game button");
}

INSTANTIATE_TEST_SUITE_P(Buttons, DialogAnswer,
                         ::testing::Values(AnswerCase{"Yes", true, "yes"}, AnswerCase{"No", false, "no"}),
                         [](const ::testing::TestParamInfo<AnswerCase>& info) { return info.param.name; });

// The first question's yes callback asks the second one on the same dialog object, while Answer is
// still running. Hiding has to come before the callback: done afterwards, it would close the
// second question at once. The new texts and callbacks must also survive the end of the first
// answer.
TEST(YesNoDialog, ShowingAgainReusesItAndCanChainQuestions) {
    DialogScene ui;
    YesNoDialog& first = YesNoDialog::Show(
        ui.scene, "First", "", "Yes", "No",
        [&ui] {
            YesNoDialog::Show(
                ui.scene, "Second", "", "Yes", "No", [&ui] { ui.answers.push_back("second yes"); }, [] {});
        },
        [] {});
    EXPECT_EQ(first.TitleText()->text, "First");
    first.Answer(true);
    YesNoDialog* second = YesNoDialog::Find(ui.scene);
    EXPECT_EQ(second, &first);
    EXPECT_TRUE(second->IsShown());
    EXPECT_EQ(second->TitleText()->text, "Second");
    second->Answer(true);
    EXPECT_EQ(ui.answers, std::vector<std::string>{"second yes"});
    EXPECT_FALSE(second->IsShown());
}

// Uses a bare scene with no event system, and empty callbacks. The touch flag is set by hand, and
// the game must miss it in the very first frame after Show.
TEST(YesNoDialog, MakesAnEventSystemWhenTheSceneHasNone) {
    Scene scene;
    GameInput& game = scene.CreateObject("Game").AddComponent<GameInput>();
    YesNoDialog::Show(scene, "Title", "Message", "Yes", "No", {}, {});
    ASSERT_NE(EventSystem::Current(scene), nullptr);
    scene.input.touchBegan = true;
    RunFrame(scene, 1.0f / 60.0f);
    EXPECT_EQ(game.touches, 0);
}

} // namespace
} // namespace rimshot
