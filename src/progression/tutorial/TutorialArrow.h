#pragma once

#include "progression/tutorial/TutorialPointer.h"

namespace Quorvale {

// Points down when unturned. With a place of the world that is out of view, it waits at the screen's edge and turns
// towards it.
class TutorialArrow final : public TutorialPointer {
public:
    static constexpr float EdgeBuffer = 64; // pixels

private:
    void LateUpdate() override;
};

} // namespace Quorvale
