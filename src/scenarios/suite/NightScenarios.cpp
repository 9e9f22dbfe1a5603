#include "catalogue/TileSettings.h"
#include "core/Constants.h"
#include "core/IFrameEvents.h"
#include "player/Player.h"
#include "scenarios/suite/PlaySteps.h"
#include "world/WorldData.h"
#include "world/light/DayNightTimeManager.h"

#include <cmath>
#include <optional>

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
constexpr float Running = 60;
// Waiting all night for the first hit, then standing and running.
constexpr float RunningNight = WholeNight + LookingRound + Running;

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

// Rows down from the cell to the first one that can be stood on, a platform too, or none within the depth. Water or
// lava on the way is none either.
std::optional<int> DropBelow(Vector2i cell, int depth)
{
    for (int rows = 0; rows <= depth; ++rows) {
        const TileData below = CellAt(cell - Vector2i(0, rows));
        if (below.ContainsLiquid())
            return std::nullopt;
        if (below.GetTileSettings().IsColliderForBuild())
            return rows;
    }
    return std::nullopt;
}

// A drop deeper than the player can jump back out of, or water or lava, in the next few columns that way. One
// open column the player runs over; two side by side it falls into. Judged from the ground under the player, also
// in the little hops of running downhill, but not from high in a jump.
bool DangerAhead(float direction)
{
    constexpr int Columns = 5;
    constexpr int DeepestDrop = 5;
    constexpr int Hop = 3;
    const std::optional<int> height = DropBelow(Here(), Hop);
    if (!height)
        return false;
    const Vector2i foot = Here() - Vector2i(0, *height - 1);
    const int step = direction > 0 ? 1 : -1;
    int open = 0;
    for (int column = 1; column <= Columns; ++column) {
        const Vector2i ahead = foot + Vector2i(step * column, 0);
        if (CellAt(ahead).ContainsLiquid())
            return true;
        open = DropBelow(ahead, DeepestDrop + 1) ? 0 : open + 1;
        if (open == 2)
            return true;
    }
    return false;
}

// Whether a creature is just ahead, to be jumped over.
bool CreatureAhead(float direction)
{
    const ILivingCreature* closest = Closest(4);
    return closest && (closest->GetBounds().center.x - GetPlayer().GetBounds().center.x) * direction > 0;
}

// Away from the nearest creature, jumping whatever stops the player or stands in the way, as a player running for
// it keeps going one way: turning back only before a drop or water, at a wall that jumping does not clear, or on
// leaving the surface of the land round the start, whose night is that of a later stage of the game.
Routine RunAway(float seconds, Watch& watch)
{
    constexpr int StepsAtAWall = 3;
    const ILivingCreature* chaser = Closest(20);
    const BiomeId home = GetPlayer().GetBiomeId();
    float direction = chaser && chaser->GetBounds().center.x < GetPlayer().GetBounds().center.x ? 1.f : -1.f;
    int stopped = 0;
    bool turnedHome = false;
    for (float run = 0; run < seconds && !watch.died; run += 0.5f) {
        const bool away =
            GetPlayer().GetBiomeId() != home || GetWorld().WorldPosToLayer(Here().y) != WorldLayer::Surface;
        if (DangerAhead(direction) || stopped == StepsAtAWall || (away && !turnedHome)) {
            direction = -direction;
            stopped = 0;
        }
        turnedHome = away;
        const float start = GetPlayer().TrPosition().x;
        co_await Walk({direction, CreatureAhead(direction) ? 1.f : 0.f}, 0.25f);
        const bool blocked = std::abs(GetPlayer().TrPosition().x - start) < 0.5f;
        co_await Walk({direction, blocked || CreatureAhead(direction) ? 1.f : 0.f}, 0.25f);
        stopped = std::abs(GetPlayer().TrPosition().x - start) < 1 ? stopped + 1 : 0;
        watch.lowest = std::min(watch.lowest, Stats().Health());
    }
}

// Caught in the open at night: the player stands until something hits, a little longer while working out what
// it is, then runs for it. Both halves are played and logged whatever the first gives, so that a sweep over seeds
// (tools/scripts/night-sweep.sh) counts each; a player killed while standing counts as caught as well.
Routine RunInTheOpen(int worldTemplate)
{
    co_await EnterWorld(worldTemplate);
    Kit kit;
    co_await TakeTutorialKit(kit);
    GetMain().GetFrameEvents().SetTime(DayNightTimeManager::DuskEnd);
    while (HasFullHealth() && Clock() < NextMorning)
        co_await Sleep(1);
    const float nightSeconds =
        static_cast<float>(Clock() - DayNightTimeManager::DuskEnd) / IFrameEvents::TicksInSecond();
    if (HasFullHealth()) {
        Tell(fmt::format("night run in world {}: nothing hit the player all night", worldTemplate));
        co_await Finish();
        co_return;
    }
    Watch watch;
    watch.lowest = Stats().Health();
    Engine::Connection onHit =
        Stats().DamageReceived.Subscribe([&](ILivingCreature*, DamageType, bool died) { watch.died |= died; });
    co_await Sleep(LookingRound);
    const float standing = watch.died ? 0 : Stats().Health();
    const bool stood = standing > Stats().MaxHealth() / 2;
    co_await RunAway(Running, watch);
    Tell(fmt::format("night run in world {}: first hit after {:.1f} s of night; {} health of {} after {} s of "
                     "standing (stood {}); ran {} s, lowest health {} (caught {})",
                     worldTemplate, nightSeconds, standing, Stats().MaxHealth(), LookingRound, stood ? "yes" : "no",
                     Running, watch.lowest, watch.died ? "yes" : "no"));
    Check(stood, "The player lost half the hearts before running");
    Check(!watch.died, "The player was caught");
    PlayerModel().SetImmortality(true); // what comes after the run is not in question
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

LONG_SCENARIO(NightTest_RunInBrambleVale, RunningNight)
{
    co_await RunInTheOpen(0);
}

LONG_SCENARIO(NightTest_RunInFernhollow, RunningNight)
{
    co_await RunInTheOpen(1);
}

LONG_SCENARIO(NightTest_RunInAmberDowns, RunningNight)
{
    co_await RunInTheOpen(2);
}

LONG_SCENARIO(NightTest_RunInThistleReach, RunningNight)
{
    co_await RunInTheOpen(3);
}

} // namespace
} // namespace Quorvale::Tests
