#pragma once

#include "look/AnimationBase.h"
#include "platform/core/Ref.h"

#include <vector>

namespace rimshot {

class UiImage;

// Fades every image of its element and below it out to clear white, and plays the fades back to bring
// them in again.
class DespawnAnimation : public AnimationBase {
public:
    // Every image on the element and below it, inactive ones included, collected at creation.
    std::vector<Ref<UiImage>> images;

    void Animate() override;

protected:
    bool CacheStart() override;
};

} // namespace rimshot
