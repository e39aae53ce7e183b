#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rimshot {

class UiImage;

// One half of a heart: full while its image is shown, empty while it is hidden. A half whose object
// is inactive is not part of the lives shown.
class Life : public Component {
public:
    // The half-heart picture on the same object; found at creation when not set.
    Ref<UiImage> image;

    void OnCreate() override;
    void OnStart() override;

    bool IsEmpty() const;
    void SetFull();
    void SetEmpty();

private:
    void FindImage();
};

} // namespace rimshot
