/*
 * Asks for confirmation and reports the answer, deleting nothing itself. Either Show stores a copy
 * of the data and fills in the texts through Ask; Confirm then raises the event that matches the
 * kind of data stored. Hide drops the copy, so an answer counts just while a question is open.
 */
#include "ui/menu/DeleteWindow.h"

#include "core/Main.h"
#include "engine/base/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "ui/localization/LocalizationController.h"

#include <ctime>
#include <iomanip>
#include <sstream>

namespace Quorvale {

namespace {

// In the form of the user's locale.
std::string DateAndTime(std::int64_t ticks)
{
    using namespace Engine::Time;
    // Both counts are cut to whole seconds before the subtraction. With 10 ticks to a second and
    // an epoch at 10, 25 ticks would give 2 - 1 = 1.
    const std::time_t seconds = ticks / TicksPerSecond - UnixEpochTicks / TicksPerSecond;
    std::tm time{};
    // No time zone is applied: the ticks are broken down as they were counted.
    gmtime_r(&seconds, &time);

    std::ostringstream text;
    // std::locale("") throws when the environment names a locale that the system does not have;
    // the classic one is there in any case.
    try {
        text.imbue(std::locale(""));
    } catch (const std::runtime_error&) {
        text.imbue(std::locale::classic());
    }
    text << std::put_time(&time, "%x %X");
    return text.str();
}

} // namespace

DeleteWindow::DeleteWindow(Engine::GameObject& object)
    : _confirmText(Ui::Find<Ui::Text>(object, "Question")),
      _name(Ui::Find<Ui::Text>(object, "Name")),
      _lastTimePlayed(Ui::Find<Ui::Text>(object, "LastPlayed")),
      _icon(Ui::Find<Ui::Image>(object, "Card/Icon"))
{
    OnClick(Ui::Find<Ui::Button>(object, "CancelButton"), [this] { RaiseSystemBackButtonClicked(); });
    OnClick(Ui::Find<Ui::Button>(object, "DeleteButton"), [this] { Confirm(); });
}

void DeleteWindow::Show(const WorldData& world)
{
    // The type stored here is what later tells Confirm which event to raise.
    _record = world;
    _lastTimePlayed.GetGameObject().SetActive(false);
    Ask(UIText::DeleteWorld, world.worldName, "Ui/PictureWorld");
}

void DeleteWindow::Show(const PlayerData& player)
{
    _record = player;
    // A time of 0 stands for no date, so the text set below stays hidden.
    _lastTimePlayed.GetGameObject().SetActive(player.lastTimePlayed != 0);
    _lastTimePlayed.SetText(DateAndTime(player.lastTimePlayed));
    Ask(UIText::DeletePlayer, player.name, "Ui/PicturePlayer");
}

void DeleteWindow::Hide()
{
    BaseWindow::Hide();
    _record = {};
}

void DeleteWindow::Ask(UIText question, const std::string& name, std::string_view icon)
{
    _icon.SetSpriteByName(icon);
    _name.SetText(name);
    _confirmText.SetText(Main::Instance().GetLocalizationController().GetDescription(question, '\'' + name + '\''));
    // The window opens last, with its texts already in place. The base's name is needed because
    // this class has its own overloads of Show.
    BaseWindow::Show();
}

void DeleteWindow::Confirm()
{
    // The handlers hide the window, which drops its own record.
    const auto record = _record;
    // After Hide the record holds neither type, so a further click raises nothing.
    if (const auto* world = std::get_if<WorldData>(&record))
        WorldDeleted.Raise(*world);
    if (const auto* player = std::get_if<PlayerData>(&record))
        PlayerDeleted.Raise(*player);
}

} // namespace Quorvale
