/*
 * Wires the controls of the developer's panels to the running game. A panel's constructor finds
 * its controls by name and subscribes its buttons through OnClick, which passes the player stored
 * by Init to the action. What an action needs, such as the chosen option, the typed cell or the
 * world's counts, is read at the moment of the click and not kept between clicks.
 */
#include "scenarios/developer/panels/DebugPanels.h"

#include "catalogue/Item.h"
#include "catalogue/ItemSet.h"
#include "core/Main.h"
#include "core/pools/PoolManager.h"
#include "core/threads/ThreadProcessor.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "items/IBackpack.h"
#include "items/ItemLists.h"
#include "persistence/PathHelper.h"
#include "rendering/MeshData.h"
#include "rendering/weather/WeatherController.h"
#include "scenarios/developer/panels/DebugSpawning.h"
#include "world/IWorld.h"
#include "world/WorldData.h"

#include <set>

namespace Quorvale {
namespace {

// Going through a set sorts the names and drops repeated ones. The entry named Void is removed, so
// it can't be picked.
template <class Kinds>
void OfferByName(Ui::Dropdown& dropdown, const Kinds& kinds)
{
    std::set<std::string> names;
    for (const auto kind : kinds)
        names.emplace(EnumName(kind));
    names.erase("Void");
    dropdown.SetOptions({names.begin(), names.end()});
}

// The selected option's text, which callers parse back into an enum value or a number. The index
// is used unchecked, so the dropdown needs at least one option and a selection within the list.
const std::string& Choice(const Ui::Dropdown& dropdown)
{
    return dropdown.Options()[static_cast<std::size_t>(dropdown.Value())];
}

} // namespace

// The player is tested on each click and not when subscribing. That lets the constructors
// subscribe before Init has supplied the player.
void DebugPanel::OnClick(Engine::GameObject& panel, std::string_view button, std::function<void(IPlayerClient&)> action)
{
    Ui::Find<Ui::Button>(panel, button).Clicked.Subscribe(*this, [this, action = std::move(action)] {
        if (_playerClient)
            action(*_playerClient);
    });
}

DebugBackpack::DebugBackpack(Engine::GameObject& object)
    : _dropdownId(Ui::Find<Ui::Dropdown>(object, "Kind")), _dropdownCount(Ui::Find<Ui::Dropdown>(object, "Count"))
{
    OfferByName(_dropdownId, ItemLists::AllItemIds());
    _dropdownCount.SetOptions({"1", "10", "100", "1000"});
    OnClick(object, "Add", [this](IPlayerClient& player) { AddChosenItem(player); });
}

void DebugBackpack::AddChosenItem(IPlayerClient& player) const
{
    // The options were written with EnumName from the same ids, so the text parses back to the id
    // it came from.
    const ItemId kind = ParseEnum<ItemId>(Choice(_dropdownId)).value();
    // Nothing is added when no clone comes back. The amount passed on is the clone's own stack
    // count, not the number read from the dropdown.
    if (const ItemPtr item = ItemSet::GetItemClone(kind, Engine::Text::ParseInt(Choice(_dropdownCount)).value()))
        player.GetBackpack()->AddItem(item, item->StackCount(), OriginOfItem::Generated);
}

DebugSpawner::DebugSpawner(Engine::GameObject& object) : _dropdown(Ui::Find<Ui::Dropdown>(object, "Kind"))
{
    OfferByName(_dropdown, DebugSpawning::CreatureKinds());
    OnClick(object, "Spawn", [this](IPlayerClient& player) {
        DebugSpawning::SpawnBefore(player, ParseEnum<EntityId>(Choice(_dropdown)).value(),
                                   DebugSpawning::Swimmers::GetAPool);
    });
}

DebugTeleport::DebugTeleport(Engine::GameObject& object)
    : _xInputField(Ui::Find<Ui::InputField>(object, "X")), _yInputField(Ui::Find<Ui::InputField>(object, "Y"))
{
    OnClick(object, "Teleport", [this](IPlayerClient& player) { Teleport(player); });
}

void DebugTeleport::Teleport(IPlayerClient& player) const
{
    const auto x = Engine::Text::ParseInt(_xInputField.GetText());
    const auto y = Engine::Text::ParseInt(_yInputField.GetText());
    // An empty field or one that holds no number ends the click silently. The test is for a parsed
    // value, not for its size, so a typed 0 goes on.
    if (!x || !y)
        return;
    const Vector2i size = Main::Instance().GetWorld().Size();
    // Cells run from 0 to the size minus one: in a world 100 cells wide, x = 99 teleports, while x
    // = 100 only logs the warning.
    if (*x < 0 || *y < 0 || *x >= size.x || *y >= size.y)
        Log::Warning("({}, {}) lies outside the world of {} x {} cells", *x, *y, size.x, size.y);
    else
        player.Teleport({*x, *y});
}

DebugThread::DebugThread(Engine::GameObject& object) : _text(Ui::Find<Ui::Text>(object, "Figures"))
{
    // The action has no use for the player, but as with the other panels it runs only once there
    // is one.
    OnClick(object, "Count", [this](IPlayerClient&) { Count(); });
}

void DebugThread::Count()
{
    IWorld& world = Main::Instance().GetWorld();
    const ThreadProcessor& threads = ThreadProcessor::Instance();
    // The text is a snapshot that stays as it is until the next click. Id is a number derived from
    // the world's random seed.
    _text.SetText(fmt::format("{}; Low {}, High {}, Main {}, Id: {}, Hostile: {}, Passive: {}",
                              PoolManager::ShowSize("Mesh", *Main::Instance().GetPoolManager().Pool<MeshData>()),
                              threads.GetTaskCount(Priority::Low), threads.GetTaskCount(Priority::High),
                              threads.GetTaskCount(Priority::MainThread),
                              PathHelper::GetRndBasedOnSeed(world.GetWorldData().randomSeed),
                              world.GetTotalEntities(false), world.GetTotalEntities(true)));
}

DebugWeather::DebugWeather(Engine::GameObject& object)
{
    // Only the first entry names std::pair; the braced ones after it take their type from it. The
    // type is copied into the action because the action outlives the loop.
    for (const auto& [button, type] :
         {std::pair{"Rain", WeatherType::Rain}, {"Snow", WeatherType::Snow}, {"Sand", WeatherType::Sand}})
        OnClick(object, button,
                [type = type](IPlayerClient&) { Main::Instance().GetWeatherController().ForceWeather(type); });
    OnClick(object, "Stop", [](IPlayerClient&) { Main::Instance().GetWeatherController().StopWeather(); });
}

} // namespace Quorvale
