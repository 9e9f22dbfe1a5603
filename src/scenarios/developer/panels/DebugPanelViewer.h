#pragma once

#include "engine/scene/Behaviour.h"
#include "ui/Toolkit.h"

namespace Quorvale {

// The button that slides the debug panels in and out.
class DebugPanelViewer final : public Engine::Behaviour {
public:
    explicit DebugPanelViewer(Engine::GameObject& object);

private:
    void Toggle();

    Ui::Button& _button;
    Ui::Tweener& _animator;
    bool _isShowed = false;
};

} // namespace Quorvale
