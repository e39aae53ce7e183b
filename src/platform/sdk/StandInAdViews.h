#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiText.h"

#include <string_view>

namespace rimshot {

class Scene;
class Transform;

// The ad mediation stand-in's banner: an "Ad" strip at the bottom centre, 960 × 150 of the interface's
// reference (320 × 50 points), on a canvas of its own above the game's and below the yes/no dialog. It
// does not take the screen's touches away from the game.
class StandInBannerView {
public:
    static constexpr int kSortOrder = 31000;

    void Build(Scene& scene, Transform& parent);
    void SetVisible(bool visible);
    bool IsVisible() const;

private:
    Ref<SceneObject> root;
};

// The ad mediation stand-in's full-screen ad: an "Ad" picture, its caption and a countdown on a modal
// canvas over everything the game shows, and a close control that appears once the countdown is over.
class StandInFullScreenView {
public:
    static constexpr int kSortOrder = 32100;

    void Build(Scene& scene, Transform& parent);
    // Shows the view with its countdown running and the close control hidden.
    void Open(std::string_view caption);
    void Close();
    bool IsOpen() const;
    // The countdown's text, in whole seconds left (rounded up).
    void ShowSecondsLeft(float seconds);
    void ShowCloseControl();
    bool IsCloseControlShown() const;

    Button* CloseButton() const { return closeButton.Get(); }
    Canvas* ViewCanvas() const { return canvas.Get(); }

private:
    Ref<SceneObject> root;
    Ref<Canvas> canvas;
    Ref<UiText> caption;
    Ref<UiText> countdown;
    Ref<Button> closeButton;
    int shownSeconds = -1;
};

} // namespace rimshot
