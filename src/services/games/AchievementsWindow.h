#pragma once

#include "services/games/IGamesService.h"
#include "ui/framework/BaseWindow.h"

namespace Quorvale {

// The list of all achievements, with those not yet unlocked faded.
class AchievementsWindow final : public BaseWindow {
public:
    explicit AchievementsWindow(Engine::GameObject& object);

    using BaseWindow::Show;
    // One state for each description.
    void Show(std::span<const AchievementDescription> descriptions, std::span<const AchievementState> states);

private:
    Engine::GameObject& _rows;
    Ui::Text& _tally;
};

} // namespace Quorvale
