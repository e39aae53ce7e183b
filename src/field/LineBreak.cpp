#include "field/LineBreak.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"

#include <string>

namespace rimshot {

void LineBreak::SpawnParts(std::shared_ptr<Material> material) {
    for (int index = 0; index < 3; ++index) {
        SpawnPart(index, material);
    }
    // The fragments are objects of their own; the thrower is done.
    GetScene().Destroy(Owner());
}

void LineBreak::SpawnPart(int index, std::shared_ptr<Material> /*material*/) {
    Log::Info("LineBreak: fragment " + std::to_string(index));
}

} // namespace rimshot
