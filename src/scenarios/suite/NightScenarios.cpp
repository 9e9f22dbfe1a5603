#include "catalogue/TileSettings.h"
#include "core/Constants.h"
#include "core/IFrameEvents.h"
#include "scenarios/suite/PlaySteps.h"
#include "world/WorldData.h"
#include "world/light/DayNightTimeManager.h"

#include <cmath>

// The first night in each packaged world, as a new player meets it: out on the surface, with what the tutorial
// leaves in the backpack and no potion.
namespace Quorvale::Tests {
namespace {

// A little before dusk, and the next day's first tick: the zombies walk off when the day starts.
constexpr std::int64_t Evening = DayNightTimeManager::DuskBegin - 60;
constexpr std::int64_t NextMorning = Constants::DAY_DURATION + DayNightTimeManager::DawnEnd;
constexpr float WholeNight = static_cast<float>(NextMorning - Evening) / IFrameEvents::TicksInSecond() + 90;

// The room: three cells high and five wide inside, its floor the ground the player stands on.
constexpr int RoomHalfWidth = 3;
constexpr int RoomHeight = 3;

constexpr float LookingRound = 15;

std::int64_t Clock()
{
    return GetMain().GetFrameEvents().Time();
}

// A new player, in a new world copied from that packaged one, with creatures about.
Routine EnterWorld(int worldTemplate)
{
    co_await EnterNewWorld(false, false, worldTemplate);
    Check(!GetWorld().GetWorldData().isTutorial, "The world is a tutorial world");
}

// The hotbar's slots of what the tutorial's crafting leaves.
struct Kit {
    int wood = 0;
    int torches = 0;
    int door = 0;
};

// With the wooden breastplate on.
Routine TakeTutorialKit(Kit& kit)
{
    kit = {.wood = Give(ItemId::Wood, 60), .torches = Give(ItemId::Torch, 3), .door = Give(ItemId::WoodenDoorOpened)};
    Give(ItemId::WoodenChestplate);
    co_await Equip(ItemId::WoodenChestplate);
}

void BuildOrFail(Vector2i cell, std::string_view what, MoveDirection facing = MoveDirection::Right)
{
    if (TileAt(cell) == ItemId::Air || !CellAt(cell).GetTileSettings().IsColliderForBuild())
        Check(Build(cell, facing), fmt::format("Could not build the {} at {}, {} over {} from {}, {}", what, cell.x,
                                               cell.y, EnumName(TileAt(cell)), Here().x, Here().y));
}

// Walls and a roof of wood round the player, a door in the right wall and a torch inside, as the tutorial says.
Routine WallIn(const Kit& kit)
{
    const Vector2i foot = Here();
    co_await SelectSlot(PickaxeSlot);
    for (int x = -RoomHalfWidth; x <= RoomHalfWidth; ++x) {
        for (int y = 0; y <= RoomHeight; ++y) {
            const Vector2i cell = foot + Vector2i(x, y);
            if (TileAt(cell) != ItemId::Air && !CellAt(cell).GetTileSettings().IsColliderForBuild())
                Check(Dig(cell), fmt::format("Could not clear {}, {}", cell.x, cell.y));
        }
    }
    co_await SelectSlot(kit.wood);
    for (int x = -RoomHalfWidth; x <= RoomHalfWidth; ++x)
        BuildOrFail(foot + Vector2i(x, -1), "floor");
    for (int y = 0; y < RoomHeight; ++y)
        BuildOrFail(foot + Vector2i(-RoomHalfWidth, y), "left wall");
    for (int x = -RoomHalfWidth; x <= RoomHalfWidth; ++x)
        BuildOrFail(foot + Vector2i(x, RoomHeight), "roof");
    co_await SelectSlot(kit.torches);
    BuildOrFail(foot + Vector2i(-RoomHalfWidth + 1, 1), "torch");
    co_await SelectSlot(kit.door);
    // Placed from three cells away a door goes in closed.
    BuildOrFail(foot + Vector2i(RoomHalfWidth, 0), "door");
    Check(TileAt(foot + Vector2i(RoomHalfWidth, 0)) == ItemId::WoodenDoorClosed, "The door is open");
}

struct Watch {
    int hits = 0;
    float lowest = 0;
    bool died = false;
};

Routine WatchUntil(std::int64_t tick, Watch& watch)
{
    watch.lowest = Stats().Health();
    Engine::Connection onHit = Stats().DamageReceived.Subscribe([&](ILivingCreature*, DamageType, bool died) {
        ++watch.hits;
        watch.died |= died;
    });
    while (Clock() < tick && !watch.died) {
        watch.lowest = std::min(watch.lowest, Stats().Health());
        co_await Sleep(0.5f);
    }
}

Routine SurviveInShelter(int worldTemplate)
{
    co_await EnterWorld(worldTemplate);
    Kit kit;
    co_await TakeTutorialKit(kit);
    co_await WallIn(kit);
    GetMain().GetFrameEvents().SetTime(Evening);
    Watch watch;
    co_await WatchUntil(NextMorning, watch);
    Log::Info("sheltered in world {}: {} hits, lowest health {}", worldTemplate, watch.hits, watch.lowest);
    Check(!watch.died, fmt::format("The player died in the shelter after {} hits", watch.hits));
    co_await Finish();
}

float Distance(const ILivingCreature& creature)
{
    return std::abs(creature.GetBounds().center.x - GetPlayer().GetBounds().center.x);
}

const ILivingCreature* Closest(float within)
{
    const ILivingCreature* closest = nullptr;
    for (const ILivingCreature* creature : Nearby({EntityBehavior::Hostile})) {
        if (Distance(*creature) < within && (!closest || Distance(*creature) < Distance(*closest)))
            closest = creature;
    }
    return closest;
}

// Away from the nearest creature, jumping whatever stops the player.
Routine RunAway(float seconds, Watch& watch)
{
    Engine::Connection onHit =
        Stats().DamageReceived.Subscribe([&](ILivingCreature*, DamageType, bool died) { watch.died |= died; });
    float direction = Leftwards.x;
    for (float run = 0; run < seconds && !watch.died; run += 0.5f) {
        if (const ILivingCreature* chaser = Closest(20))
            direction = chaser->GetBounds().center.x > GetPlayer().GetBounds().center.x ? -1.f : 1.f;
        const float before = GetPlayer().TrPosition().x;
        co_await Walk({direction, 0}, 0.25f);
        const bool blocked = std::abs(GetPlayer().TrPosition().x - before) < 0.5f;
        co_await Walk({direction, blocked ? 1.f : 0.f}, 0.25f);
        watch.lowest = std::min(watch.lowest, Stats().Health());
    }
}

// Caught in the open at night: the player stands until something hits, a little longer while working out what
// it is, then runs for it.
Routine RunInTheOpen(int worldTemplate)
{
    co_await EnterWorld(worldTemplate);
    Kit kit;
    co_await TakeTutorialKit(kit);
    GetMain().GetFrameEvents().SetTime(DayNightTimeManager::DuskEnd);
    co_await WaitForHit();
    Log::Info("first hit in world {} after {} s of night", worldTemplate,
              static_cast<float>(Clock() - DayNightTimeManager::DuskEnd) / IFrameEvents::TicksInSecond());
    Watch watch;
    watch.lowest = Stats().Health();
    co_await Sleep(LookingRound);
    Log::Info("in world {}, {} health left after {} s of standing", worldTemplate, Stats().Health(), LookingRound);
    Check(Stats().Health() > Stats().MaxHealth() / 2, "The player lost half the hearts before running");
    co_await RunAway(60, watch);
    Log::Info("ran in world {}: lowest health {}", worldTemplate, watch.lowest);
    Check(!watch.died, "The player was caught");
    co_await Finish();
}

LONG_SCENARIO(NightTest_ShelterInBrambleVale, WholeNight)
{
    co_await SurviveInShelter(0);
}

LONG_SCENARIO(NightTest_ShelterInFernhollow, WholeNight)
{
    co_await SurviveInShelter(1);
}

LONG_SCENARIO(NightTest_ShelterInAmberDowns, WholeNight)
{
    co_await SurviveInShelter(2);
}

LONG_SCENARIO(NightTest_ShelterInThistleReach, WholeNight)
{
    co_await SurviveInShelter(3);
}

LONG_SCENARIO(NightTest_RunInBrambleVale, 400)
{
    co_await RunInTheOpen(0);
}

LONG_SCENARIO(NightTest_RunInFernhollow, 400)
{
    co_await RunInTheOpen(1);
}

LONG_SCENARIO(NightTest_RunInAmberDowns, 400)
{
    co_await RunInTheOpen(2);
}

LONG_SCENARIO(NightTest_RunInThistleReach, 400)
{
    co_await RunInTheOpen(3);
}

} // namespace
} // namespace Quorvale::Tests
