#pragma once

#include "engine/scene/Behaviour.h"

#include <string>

namespace Quorvale {

// Sounds and reports a click on its object's button, or its toggle going on.
class ButtonClickSound final : public Engine::Behaviour {
public:
    // The name to report in place of the object's own.
    explicit ButtonClickSound(std::string customName = {}) : _customName(std::move(customName)) {}

private:
    void Awake() override;

    void OnClicked() const;

    std::string _customName;
    bool _toggleIsOn = false;
};

} // namespace Quorvale
