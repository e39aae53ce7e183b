#include "field/ShrinkingLine.h"

#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"

#include <algorithm>

namespace rimshot {

void ShrinkingLine::OnCreate() {
    SpriteRenderer& bar = Owner().AddComponent<SpriteRenderer>();
    bar.SetSortingLayer("Horizontal Line");
    bar.drawMode = SpriteDrawMode::Sliced;
    spriteRenderer = bar;
}

void ShrinkingLine::SetupLine(glm::vec4 col, float width, std::shared_ptr<Sprite> sprite) {
    SpriteRenderer* bar = spriteRenderer.Get();
    if (bar == nullptr) {
        return;
    }
    bar->sprite = std::move(sprite);
    bar->color = col;
    // A negative sliced width would draw the bar turned inside out; zero draws nothing.
    bar->size = {std::max(width, 0.0f), bar->size.y};
}

void ShrinkingLine::OnBecameInvisible() {
    GetScene().Destroy(Owner());
}

} // namespace rimshot
