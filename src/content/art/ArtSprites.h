#pragma once

#include "content/art/ShapeRaster.h"
#include "platform/render/Image.h"
#include "platform/render/Sprite.h"

#include <memory>
#include <string>

namespace rimshot {

// Scales of the art: world sprites are one unit across at 256 px; interface art is drawn one texture pixel
// to one reference pixel (the interface counts 100 of its pixels to a sprite unit).
inline constexpr float worldPixelsPerUnit = 256.0f;
inline constexpr float interfacePixelsPerUnit = 100.0f;

// A named sprite over the whole image, smoothly filtered.
std::shared_ptr<Sprite> SpriteFromImage(std::string name, Image image, float pixelsPerUnit,
                                        glm::vec2 pivot = glm::vec2(0.5f), glm::vec4 border = {});

// The game's sprites, drawn by code. Every call draws a new one; ArtLibrary keeps one of each.

// World art (worldPixelsPerUnit).
std::shared_ptr<Sprite> MakeCircleSprite();       // filled disc, 256 px
std::shared_ptr<Sprite> MakeBlurSprite();         // soft round glow fading to nothing at its rim
std::shared_ptr<Sprite> MakeRingSprite();         // thin ring
std::shared_ptr<Sprite> MakeSpikeSprite();        // triangle standing on its pivot at the base's middle
std::shared_ptr<Sprite> MakeHeartSprite();        // heart
std::shared_ptr<Sprite> MakeHeartLeftSprite();    // the heart's left piece, broken along a jagged crack
std::shared_ptr<Sprite> MakeHeartRightSprite();   // and its right piece; both share the heart's frame
std::shared_ptr<Sprite> MakeLineFragmentSprite(); // short capsule
std::shared_ptr<Sprite> MakeGrassSprite();        // tuft of blades standing on its pivot, one unit square
// The ring with its combo multiplier (2 to 5) written inside as "m×"; named "comboRing" + m.
std::shared_ptr<Sprite> MakeComboRingSprite(int multiplier);

// Interface art (interfacePixelsPerUnit).
std::shared_ptr<Sprite> MakeRoundedBarSprite(); // rounded rectangle with a 9-slice border
// A rounded square's outline filling the middle `selectionFrameShare` of its square: the skin selection's
// frame, which stands over a cell at 1.5 cells' size and so rings it just outside its edge.
inline constexpr float selectionFrameShare = 0.72f;
std::shared_ptr<Sprite> MakeSelectionFrameSprite();
std::shared_ptr<Sprite> MakeTutorialHandSprite(); // pointing hand with a tap mark, pivot at the fingertip

// Interface icons: white on transparent, 128 px, one stroke weight.
inline constexpr int kIconPixels = 128;
// An icon drawn from a distance function over a square from −1 to 1.
std::shared_ptr<Sprite> IconSprite(std::string name, const DistanceFunction& shape);
std::shared_ptr<Sprite> MakePlayIcon();
std::shared_ptr<Sprite> MakeRestartIcon();
std::shared_ptr<Sprite> MakeSoundOnIcon();
std::shared_ptr<Sprite> MakeSoundOffIcon();
std::shared_ptr<Sprite> MakeVibrationOnIcon();
std::shared_ptr<Sprite> MakeVibrationOffIcon();
std::shared_ptr<Sprite> MakeSettingsIcon();
std::shared_ptr<Sprite> MakeSocialIcon();
std::shared_ptr<Sprite> MakeSkinsIcon();
std::shared_ptr<Sprite> MakeLeaderboardIcon();
std::shared_ptr<Sprite> MakeRateIcon();
std::shared_ptr<Sprite> MakeLockIcon();
std::shared_ptr<Sprite> MakeResetIcon();
std::shared_ptr<Sprite> MakeBackIcon();
std::shared_ptr<Sprite> MakeVideoIcon();
std::shared_ptr<Sprite> MakeCloseIcon();
std::shared_ptr<Sprite> MakeStarIcon();
std::shared_ptr<Sprite> MakeHeartIcon();
// The maker's pages (ScreenIconArt.cpp).
std::shared_ptr<Sprite> MakeTwitterIcon();
std::shared_ptr<Sprite> MakeFacebookIcon();
std::shared_ptr<Sprite> MakeInstagramIcon();

} // namespace rimshot
