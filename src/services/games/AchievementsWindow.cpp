/*
 * Fills a window with one row per achievement and a tally of the completed ones. Show empties the
 * grid, builds each row from the description and the state at the same index, and only then opens
 * the window through BaseWindow.
 */
#include "services/games/AchievementsWindow.h"

#include "core/Main.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "ui/framework/Layouts.h"
#include "ui/localization/LocalizationController.h"

#include <algorithm>
#include <fmt/format.h>

namespace Quorvale {

namespace {

constexpr Color Faded{0.62f, 0.56f, 0.52f, 0.6f};
constexpr Color Unlit{1, 1, 1, 0.4f};

void AddRow(Engine::GameObject& list, const AchievementDescription& description, const AchievementState& state)
{
    const LocalizationController& texts = Main::Instance().GetLocalizationController();
    Engine::GameObject& row = Layouts::Build("AchievementRow", &list);
    row.SetName(description.id);
    Ui::Find<Ui::Text>(row, "Name").SetText(texts.GetDescription(description.name));
    Ui::Find<Ui::Text>(row, "Goal").SetText(texts.GetDescription(description.goal));
    auto& icon = Ui::Find<Ui::Image>(row, "Icon");
    icon.SetSpriteByName(description.icon);
    row.Child("Unlocked").SetActive(state.completed);
    // A completed row keeps the layout's colours. An unfinished one is faded and, if its
    // achievement counts steps, shows progress such as 40/100.
    if (!state.completed) {
        icon.color = Faded;
        row.RequireComponent<Ui::Image>().color = Unlit;
        if (description.steps > 0)
            Ui::Find<Ui::Text>(row, "Steps").SetText(fmt::format("{}/{}", state.steps, description.steps));
    }
    row.SetActive(true);
}

} // namespace

AchievementsWindow::AchievementsWindow(Engine::GameObject& object)
    : BaseWindow(&Ui::Find<Ui::Button>(object, "CloseButton")),
      _rows(object.Child("Grid")),
      _tally(Ui::Find<Ui::Text>(object, "Tally"))
{
}

void AchievementsWindow::Show(std::span<const AchievementDescription> descriptions,
                              std::span<const AchievementState> states)
{
    // The loop ends only when the list is empty, so a child has to leave it at once; a deferred
    // destroy would never let it finish.
    while (!_rows.Children().empty())
        _rows.Children().back()->DestroyImmediate();
    // Pairs by position, not by id: the states must be as many as the descriptions and in the same
    // order.
    for (std::size_t index = 0; index < descriptions.size(); ++index)
        AddRow(_rows, descriptions[index], states[index]);
    _tally.SetText(fmt::format("{}/{}", std::ranges::count(states, true, &AchievementState::completed), states.size()));
    Show();
}

} // namespace Quorvale
