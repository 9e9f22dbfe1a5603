#pragma once

#include "engine/base/Connection.h"
#include "engine/scene/Behaviour.h"
#include "ui/Toolkit.h"

namespace Quorvale {

// The frame-rate gauge, shown by the "ShowFPS" setting. It stands still while the game is paused.
class FPSDisplay final : public Engine::Behaviour {
public:
    explicit FPSDisplay(Engine::GameObject& object);

private:
    void Awake() override;

    void ApplySetting(bool shown);
    void Measure();

    Ui::RectTransform& _fpsArrow;
    Engine::GameObject& _fpsBack;
    Engine::GameObject& _fps60;
    float _deltaTime = 0; // smoothed
    Engine::Connection _onUpdate;
};

} // namespace Quorvale
