#pragma once

#include "engine/base/Event.h"
#include "engine/scene/Behaviour.h"

namespace Quorvale {

// Keeps an interface container that is stretched over its parent clear of the banner.
class AdvertisingPositioning final : public Engine::Behaviour {
public:
    // Takes effect from the main thread's task queue.
    void CheckBanner();

    // The banner's height in canvas units, or 0 without one.
    Engine::Event<float> ContainerShifted;

private:
    void Awake() override;

    void MakeRoom();
};

} // namespace Quorvale
