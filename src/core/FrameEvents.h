/*
 * Declares the engine behaviour behind the game clock; listeners and callers use it through the
 * interface.
 */
#pragma once

#include "core/IFrameEvents.h"
#include "engine/scene/Behaviour.h"

#include <atomic>

namespace Quorvale {

class FrameEvents final : public Engine::Behaviour, public IFrameEvents {
public:
    std::int64_t Time() const override { return _time; }
    // Replaces the count without raising OnTick or ending a pause.
    void SetTime(std::int64_t tick) override { _time = tick; }
    std::int64_t AddTime(std::int64_t ticks) override;

    bool Paused() const override { return _paused; }
    void Pause() override { _paused = true; }
    void Unpause() override;

    float FrameTime() const override { return _frameTime; }

private:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override { OnDestroying.Raise(); }

    void ReportFrameTime();
    void TickIfDue();

    // Atomic for readers on other threads; the fields below are plain and belong to the main
    // thread.
    std::atomic<std::int64_t> _time = 0;
    // Double, since a float would lose fractions of a tick as the engine time grows.
    double _nextTickTime = 0;
    float _frameTime = 0;
    bool _paused = false;
};

} // namespace Quorvale
