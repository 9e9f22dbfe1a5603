#pragma once

#include "engine/base/Event.h"

#include <cstdint>

namespace Quorvale {

// The game's clock: it turns frames into 20 ticks a second, and falls silent while the game is paused.
// Its events are raised on the main thread.
class IFrameEvents {
public:
    static constexpr int TicksInSecond() { return 20; }
    static constexpr float TickInterval() { return 0.05f; }

    // The tick count, which is also the world's clock. Any thread may read it.
    virtual std::int64_t Time() const = 0;
    virtual void SetTime(std::int64_t tick) = 0;
    // Also ends a pause. Answers the new count.
    virtual std::int64_t AddTime(std::int64_t ticks) = 0;

    virtual bool Paused() const = 0;
    virtual void Pause() = 0;
    virtual void Unpause() = 0;

    // The engine time that FrameTimeUpdated last reported.
    virtual float FrameTime() const = 0;

    // At most once a frame, before OnUpdate; missed ticks are not made up.
    Engine::Event<std::int64_t> OnTick;
    Engine::Event<> OnUpdate;
    Engine::Event<> OnLateUpdate;
    // About once a minute, paused or not.
    Engine::Event<float> FrameTimeUpdated;
    Engine::Event<> OnDestroying;

protected:
    ~IFrameEvents() = default;
};

} // namespace Quorvale
