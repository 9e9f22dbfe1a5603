#pragma once

#include "engine/scene/Behaviour.h"
#include "ui/Toolkit.h"

namespace Quorvale {

// One heart or mana star, filled in quarters.
class HeartViewer final : public Engine::Behaviour {
public:
    explicit HeartViewer(Engine::GameObject& object);

    void Init(int maxValue, bool golden);
    int MaxValue() const { return _maxValue; }
    void SetHealth(float health);

private:
    Ui::Tweener& _animator;
    Ui::Image& _redFill;
    Ui::Image& _goldFill;
    Ui::Image* _activeFill;
    int _maxValue = 0;
};

} // namespace Quorvale
