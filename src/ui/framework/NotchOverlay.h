#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "ui/Toolkit.h"

#include <vector>

namespace Quorvale {

// A developer's aid: marks, over every scene, what a notched phone's frame would hide and where controls are safe.
class NotchOverlay final : public Engine::Behaviour {
public:
    static NotchOverlay& Create();

    explicit NotchOverlay(Engine::GameObject& object);

    bool landscapeOverlay = true;
    bool portraitOverlay = false;
    bool showFrame = true;
    bool showSafeArea = true;
    bool showDangerArea = true;
    Color frameColor{0.5f, 0.5f, 0.5f, 1};
    Color safeColor{0, 1, 0, 1};
    Color dangerColor{1, 0, 0, 1};

private:
    void Update() override;

    Ui::Canvas& _landscape;
    Ui::Canvas& _portrait;
    std::vector<Ui::Image*> _marks;
};

} // namespace Quorvale
