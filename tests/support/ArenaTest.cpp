/*
 * Builds a flat arena around the player and gives fight tests their tools: laying cells, turning
 * day to night, adding, killing and clearing creatures. The constructor lays the floor, then the
 * air, then places the player and starts recording the damage the player takes.
 */
#include "support/ArenaTest.h"
#include "core/IFrameEvents.h"
#include "creatures/Senses.h"
#include "creatures/spawning/ISpawnManager.h"
#include "items/drops/DropManager.h"
#include "world/IChunk.h"
#include "world/light/DayNightTimeManager.h"

#include <algorithm>
#include <stdexcept>

namespace Quorvale::Testing {

ArenaTest::ArenaTest()
{
    Lay({-62, -8}, {62, -1}, Stone);
    Lay({-62, 0}, {62, 40}, Air);
    PutPlayerAt({0, 0});
    ILivingCreatureStatsController& stats = GetPlayer().StatsController();
    _onPlayerHit = stats.DamageReceived.Subscribe([this, &stats](ILivingCreature*, DamageType type, bool) {
        // Damage is read as the health missing from the maximum. While immortal, health is
        // refilled after each hit, so hits of 30 and 20 are recorded as 30 and 20; otherwise they
        // add up, as 30 and 50.
        hits.push_back({type, stats.MaxHealth() - stats.Health()});
        if (immortal)
            stats.UpdateHealth(stats.MaxHealth());
    });
}

void ArenaTest::Lay(Vector2i min, Vector2i max, TileData cell)
{
    for (int x = min.x; x <= max.x; ++x) {
        // One chunk serves the whole column, and a column without a chunk is skipped.
        IChunk* chunk = GetWorld().GetChunk(At({x, 0}));
        for (int y = min.y; chunk && y <= max.y; ++y)
            chunk->SetTile(Helper::WorldToInChunkPos(At({x, y})), cell, ChunkletLayer::All, false);
    }
}

void ArenaTest::SetNight(bool night)
{
    IFrameEvents& clock = GetMain().GetFrameEvents();
    const std::int64_t turn = night ? DayNightTimeManager::DuskEnd : DayNightTimeManager::DawnEnd;
    // Moves the clock forward to just short of the turn, so that the frames run next pass through
    // it as in play.
    clock.AddTime(DayNightTimeManager::IntervalLength(clock.Time() % Constants::DAY_DURATION, turn - 3));
    RunSeconds(0.3f);
}

LivingCreature& ArenaTest::Add(EntityId id, Vector2i offset)
{
    if (LivingCreature* creature = GetMain().GetSpawnManager().SpawnEntity(id, At(offset), false))
        return *creature;
    // The result is a reference, so there is no null to hand back.
    throw std::runtime_error("The creature did not appear");
}

void ArenaTest::Kill(ILivingCreature& creature)
{
    creature.ReceiveDamage(&GetPlayer(), {1, 0}, DamageType::Player, 1e6f, 1);
}

std::vector<ILivingCreature*> ArenaTest::Creatures()
{
    // A list of its own, so a caller may dispose of creatures while walking it without disturbing
    // the chunks' lists.
    std::vector<ILivingCreature*> creatures;
    for (const IChunk* chunk : GetWorld().Chunks())
        creatures.insert(creatures.end(), chunk->Entities().begin(), chunk->Entities().end());
    return creatures;
}

void ArenaTest::ClearCreatures()
{
    for (ILivingCreature* creature : Creatures())
        creature->Dispose();
    IDropManager& drops = GetMain().GetDropManager();
    while (!drops.Items().empty())
        drops.RemoveItem(*drops.Items().back());
}

int ArenaTest::HitsBy(DamageType type) const
{
    return static_cast<int>(std::ranges::count(hits, type, &Hit::type));
}

} // namespace Quorvale::Testing
