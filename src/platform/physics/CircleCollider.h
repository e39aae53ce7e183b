#pragma once

#include "platform/physics/Collider.h"

namespace rimshot {

// A disc around the object's position plus an offset (object units). Its radius grows with the larger
// of the object's world x and y scales.
class CircleCollider final : public Collider {
public:
    explicit CircleCollider(float radius = 0.5f, glm::vec2 offset = glm::vec2(0.0f));

    float Radius() const { return radius; }
    void SetRadius(float value);
    glm::vec2 Offset() const { return offset; }
    void SetOffset(glm::vec2 value);

    Bounds WorldBounds() const override;

protected:
    void AddShapes(const glm::mat2& toBody) override;

private:
    float radius;
    glm::vec2 offset;
};

} // namespace rimshot
