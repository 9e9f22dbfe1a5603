#pragma once

#include "engine/scene/Behaviour.h"

namespace Quorvale {

class Toast;

// Tells the player, in a toast, when saves stop reaching lasting storage and when they reach it again.
class SaveNotice final : public Engine::Behaviour {
public:
    // Made on first use; it survives scene loads.
    static SaveNotice& Instance();

private:
    void Update() override;

    Toast* _toast = nullptr;
};

} // namespace Quorvale
