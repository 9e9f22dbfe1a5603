#pragma once

#include "creatures/actions/BaseMovingCreatureAction.h"
#include "engine/base/Event.h"
#include "engine/scene/Routine.h"

namespace Quorvale {

class ILivingCreature;

// None of these ends by itself, except where it says so: the strategy times them.

class IdleCreatureAction final : public BaseMovingCreatureAction {
public:
    void Tick() override {}

private:
    void OnStarted() override;
};

// Walks one way, and the other way once it is stuck.
class RoamCreatureAction : public BaseMovingCreatureAction {
public:
    void Tick() override { TurnBackWhenStuck(); }
    void Exit() override;

protected:
    void OnStarted() override;

private:
    void ChooseDirection();

    Engine::Connection _onLanded;
};

class PanicCreatureAction final : public BaseMovingCreatureAction {
public:
    // Without an enemy it runs either way.
    void PlayOnCreature(LivingCreature& creature, const ILivingCreature* enemy, std::int64_t tick,
                        MovementUpdateData& movement);
    void Tick() override { TurnBackWhenStuck(); }
};

// A hostile creature's flight at daybreak. After five seconds it vanishes, unless it is cornered.
class GoFromPlayerAction final : public BaseMovingCreatureAction {
public:
    void Tick() override { CheckStuck(); }

private:
    void OnStarted() override;
    Engine::Routine VanishLater();
};

// Turns back the way it came, and breaks off when it has been clear of lava and water for a while.
class GoFromHazardAction final : public BaseMovingCreatureAction {
public:
    void Tick() override;

private:
    void OnStarted() override;

    int _outFromHazardTick = 0;
};

} // namespace Quorvale
