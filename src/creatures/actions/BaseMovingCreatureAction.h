#pragma once

#include "catalogue/cells/MoveDirection.h"
#include "core/Vector2i.h"
#include "creatures/actions/CreatureAction.h"
#include "engine/math/Vector2.h"

namespace Quorvale {

// Hands the movement record to the creature's controller every frame, and notices when it gets nowhere.
class BaseMovingCreatureAction : public CreatureAction {
public:
    void Update() override;

protected:
    void OnStarted() override;

    void Steer(Vector2 input);
    void Halt() { Steer({0, 0}); }
    void Reverse();
    void Jump();
    // Whether the creature could stand in the next column, stepping up if it has to.
    bool CanMove(MoveDirection direction) const;

    // Counts a tick without progress, and tries a jump now and then.
    void CheckStuck();
    virtual bool IsStuck() const { return _stuckCounter > _stuckDuration; }
    void TurnBackWhenStuck();
    void ClearStuck() { _stuckCounter = 0; }
    void SetStuckDuration(int ticks) { _stuckDuration = ticks; }

    static constexpr int DefaultStuckDuration = 40;

private:
    int _stuckDuration = DefaultStuckDuration;
    int _stuckCounter = 0;
    Vector2i _previousPos{};
};

} // namespace Quorvale
