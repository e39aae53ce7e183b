#pragma once

#include "platform/physics/Collider.h"

namespace rimshot {

// A rectangle of the given size centred on the object's position plus an offset (object units); it
// turns, scales and skews with the object.
class BoxCollider final : public Collider {
public:
    explicit BoxCollider(glm::vec2 size = glm::vec2(1.0f), glm::vec2 offset = glm::vec2(0.0f));

    glm::vec2 Size() const { return size; }
    void SetSize(glm::vec2 value);
    glm::vec2 Offset() const { return offset; }
    void SetOffset(glm::vec2 value);

    Bounds WorldBounds() const override;

protected:
    void AddShapes(const glm::mat2& toBody) override;

private:
    glm::vec2 size;
    glm::vec2 offset;
};

} // namespace rimshot
