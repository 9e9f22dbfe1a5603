#pragma once

#include "engine/scene/Behaviour.h"

#include <string_view>
#include <vector>

namespace Quorvale {

class HeartViewer;
class PlayerStatsController;

// Shows health as a row of hearts. Once the row is full, further capacity turns them golden from the left.
class HeartsController : public Engine::Behaviour {
public:
    HeartsController() : HeartsController({"Heart", 30, 60, 4, 10}) {}

    virtual void Init(PlayerStatsController& stats);
    void Show(float current, float max);

protected:
    struct Row {
        std::string_view piece;
        int maxFillValue; // what a plain icon holds
        int maxGoldValue;
        int minViewersCount;
        int maxViewersCount;
    };

    explicit HeartsController(Row row) : _row(row) {}

private:
    void InitViewers(float max);

    Row _row;
    std::vector<HeartViewer*> _viewers;
};

// The same for mana, in stars.
class ManaController final : public HeartsController {
public:
    ManaController() : HeartsController({"Star", 20, 40, 1, 5}) {}

    void Init(PlayerStatsController& stats) override;
};

} // namespace Quorvale
