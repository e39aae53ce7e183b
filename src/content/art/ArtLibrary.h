#pragma once

#include "platform/core/Threads.h"
#include "platform/render/Sprite.h"

#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace rimshot {

// The game's sprites by name ("circle", "heart", "iconPlay", ...), all drawn by code. Each is drawn on
// its first request and kept for the program's life, so a sprite returned stays valid and every request
// for a name returns the same one. For the main thread (which may hand the drawing to a thread of its own).
class ArtLibrary {
public:
    static ArtLibrary& Get();

    // The named sprite; null (and a logged error) for a name the library lacks.
    std::shared_ptr<rimshot::Sprite> Sprite(std::string_view name);
    // Draws every sprite not drawn yet (on a few threads), so that none is drawn mid-game.
    void DrawAll();
    // Begins DrawAll on a thread of its own, so that start-up goes on meanwhile; the next request waits
    // for it to end.
    void StartDrawingAll();

    // Every name the library knows, in a fixed order.
    static std::span<const std::string_view> Names();

private:
    ArtLibrary();
    void DrawMissing();
    void WaitForDrawing();

    std::vector<std::shared_ptr<rimshot::Sprite>> sprites; // by index in Names(); null until drawn
    // Last, so that it ends before the sprites go.
    std::optional<BackgroundWork> drawing;
};

} // namespace rimshot
