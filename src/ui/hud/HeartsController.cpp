/*
 * Spreads a current value over a row of icons whose number and gold share follow from the maximum.
 * A change event first fits the row to the maximum, then deals out the current value from the
 * first icon on.
 */
#include "ui/hud/HeartsController.h"

#include "player/PlayerStatsController.h"
#include "ui/framework/Layouts.h"
#include "ui/hud/HeartViewer.h"

#include <algorithm>

namespace Quorvale {

void HeartsController::Init(PlayerStatsController& stats)
{
    stats.HealthChanged.Subscribe(*this, [this](float current, float max) { Show(current, max); });
    Show(stats.Health(), stats.MaxHealth());
}

void ManaController::Init(PlayerStatsController& stats)
{
    stats.ManaChanged.Subscribe(*this, [this](float current, float max) { Show(current, max); });
    Show(stats.Mana(), stats.MaxMana());
}

void HeartsController::Show(float current, float max)
{
    InitViewers(max);
    for (HeartViewer* viewer : _viewers) {
        viewer->SetHealth(current);
        // What is left goes to the next icon; zero or less leaves it empty.
        current -= static_cast<float>(viewer->MaxValue());
    }
}

void HeartsController::InitViewers(float max)
{
    const float plainIcons = max / static_cast<float>(_row.maxFillValue);
    int count = _row.minViewersCount;
    while (count < _row.maxViewersCount && plainIcons >= static_cast<float>(count + 1))
        ++count;

    while (std::ssize(_viewers) < count) {
        _viewers.push_back(&Layouts::Make<HeartViewer>(_row.piece, &GetGameObject()));
        _viewers.back()->GetGameObject().SetActive(true);
    }
    for (; std::ssize(_viewers) > count; _viewers.pop_back())
        _viewers.back()->GetGameObject().DestroyImmediate();

    for (int place = count; HeartViewer * viewer : _viewers) {
        // With hearts and a maximum of 360, plainIcons is 12 but the row stops at 10, so places 10
        // and 11 are golden: 2 * 60 + 8 * 30 = 360.
        const bool golden = plainIcons > static_cast<float>(place++);
        viewer->Init(golden ? _row.maxGoldValue : _row.maxFillValue, golden);
    }
}

} // namespace Quorvale
