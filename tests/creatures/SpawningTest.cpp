/*
 * Checks how often creatures are tried for, where they may appear, and which of them stay when the
 * world around the player is hidden, saved or loaded. The rate and the table of rows are tested on
 * plain data. The other tests ask the spawn manager for places, let it run, or raise the world's
 * events by hand. A creature is either passing, and goes with its chunklet, or saved with the
 * world. Villagers are brought by the event that a world has been built, so the new or old state
 * of the world must be set before it is raised.
 */
#include "catalogue/EnumHelper.h"
#include "creatures/Senses.h"
#include "creatures/spawning/SpawnManager.h"
#include "engine/graphics/AssetCache.h"
#include "support/ArenaTest.h"
#include "world/IChunk.h"
#include "world/IChunklet.h"
#include "gmock/gmock.h"

namespace Quorvale::Testing {

namespace {

TEST(SpawnRate, FallsAsTheAreaFillsAndStopsAtItsBudget)
{
    SpawnData row{.spawnRate = 300, .maxHostileSpawns = 6, .maxPeacefulSpawns = 4, .entities = {}};
    // The budget is 6 hostile and 4 peaceful, 10 in all, and a cost of 10 gives -1, which stands
    // for no attempt. The interval moves in steps: costs of 4 and 6.5 both give 80 ticks.
    for (const auto& [cost, ticks] : {std::pair{2.0f, 60.0f}, {4, 80}, {6.5f, 80}, {7, 90}, {9, 100}, {10, -1}})
        EXPECT_FLOAT_EQ(row.TicksBetweenAttempts(cost), ticks) << cost;
    row.spawnRate = 90;
    // At a cost of 9 the rate of 300 gave 100 ticks, a third. A third of 90 would be 30, so the 60
    // here is a lower limit.
    EXPECT_EQ(row.TicksBetweenAttempts(9), 60);
}

class Spawning : public ArenaTest {
protected:
    ISpawnManager& Spawner() { return GetMain().GetSpawnManager(); }

    // Places are drawn by chance, so one refusal says little and up to thirty tries are made. An
    // empty result means that all of them failed. The creature is borrowed from the pool only to
    // be asked about, and is given back.
    std::optional<Vector2i> FindPlace(EntityId id)
    {
        Entity& entity = Entity::FromPool(GetMain(), id);
        std::optional<Vector2i> cell;
        for (int i = 0; i < 30 && !cell; ++i)
            cell = Spawner().TryGetSpawnPosition(GetPlayer(), entity);
        entity.Dispose();
        return cell;
    }
};

TEST_F(Spawning, EveryPlaceInTheWorldHasARowAndTheSkyAboveItNone)
{
    const SpawnSettings settings = SpawnSettings::Load();
    // Going through the enum makes a biome without rows in the table fail here.
    for (const BiomeId biome : EnumValues<BiomeId>()) {
        for (const bool night : {false, true}) {
            for (const int row : {0, 400, 800, 900, 1100})
                EXPECT_TRUE(settings.GetSpawnData(biome, LayerOfRow(row), night)) << EnumName(biome) << row;
            EXPECT_FALSE(settings.GetSpawnData(biome, WorldLayer::Undefined, night));
        }
    }
}

TEST_F(Spawning, AnimalsComeByDayAndZombiesByNightOutOfSight)
{
    const auto count = [&](auto matches) { return std::ranges::count_if(Creatures(), matches); };
    const auto isZombie = [](const ILivingCreature* creature) { return EnumHelper::IsZombie(creature->GetEntityId()); };
    const auto isAnimal = [](const ILivingCreature* creature) {
        return creature->Behavior() == EntityBehavior::Peaceful;
    };
    // Creatures do not come by themselves in the arena until this is switched on.
    Spawner().SetDisableTickSpawn(false);
    ASSERT_TRUE(RunUntil([&] { return !Creatures().empty(); }, 120));
    // Measured as soon as the first creature is there, before it can wander into view.
    const Vector2 offset = glm::abs(Creatures().front()->TrPosition() - Center(GetPlayer()));
    // Being far enough away along one axis is enough to be out of sight.
    EXPECT_TRUE(offset.x > 33 || offset.y > 23);
    EXPECT_TRUE(RunUntil([&] { return count(isAnimal) >= 2; }, 240));
    EXPECT_EQ(count(isZombie), 0);

    // The day's animals stay, and must leave room for the night's visitors.
    ClearCreatures();
    const SpawnSettings settings = SpawnSettings::Load();
    // Fills the peaceful share of the day's row to its limit, the worst case for the zombies that
    // follow.
    for (int i = 0; i < settings.GetSpawnData(BiomeId::Forest, WorldLayer::Surface, false)->maxPeacefulSpawns; ++i)
        Add(EntityId::Cow, {i, 0});
    SetNight(true);
    // Few come at night in the forest: a pair may take five minutes.
    EXPECT_TRUE(RunUntil([&] { return count(isZombie) >= 2; }, 600));
}

TEST_F(Spawning, WalkersStandOnGroundFishNeedWaterAndOwnWallsKeepEnemiesOut)
{
    // A flat floor with 41 clear rows above it leaves row 0 as the one height to stand at, which
    // the check on the place found relies on.
    Lay({-62, -40}, {62, -1}, Stone);
    Lay({-62, 0}, {62, 40}, Air);
    const auto ground = FindPlace(EntityId::ZombieForest);
    ASSERT_TRUE(ground);
    EXPECT_EQ(ground->y, At({0, 0}).y);
    EXPECT_FALSE(FindPlace(EntityId::Piranha));

    TileData walled{.wallId = ItemId::WoodWall};
    // The mark is what makes the wall count as the player's own. It keeps the zombie out but not
    // the pig.
    walled.MarkGeneratedByPlayer(ChunkletLayer::Wall);
    Lay({-62, 0}, {62, 40}, walled);
    EXPECT_FALSE(FindPlace(EntityId::ZombieForest));
    EXPECT_TRUE(FindPlace(EntityId::Pig));

    // Sunk into the floor from column 36, beyond the 33 columns taken as in sight above.
    Lay({36, -12}, {56, -1}, Water);
    const auto pool = FindPlace(EntityId::Piranha);
    ASSERT_TRUE(pool);
    EXPECT_LE(pool->y, At({0, 0}).y);
}

// The first creature of a kind then finds them read. The bosses' bodies, which no row brings, wait.
TEST_F(Spawning, ThePicturesOfTheKindsThatMayComeHereAreReadAheadAndNoOthers)
{
    RunSeconds(2);
    const auto& read = Engine::AssetCache::Instance().atlases;
    EXPECT_TRUE(read.contains("Beasts"));
    EXPECT_TRUE(read.contains("Folk"));
    EXPECT_FALSE(read.contains("Giants"));
}

TEST_F(Spawning, AHiddenChunkletTakesOnlyItsPassingCreatures)
{
    const Engine::Handle passing = &Add(EntityId::Pig, {40, 0});
    // The last argument makes this pig one that is saved with the world. It shares its cell with
    // the passing pig, so that mark alone decides between them.
    const Engine::Handle saved = Spawner().SpawnEntity(EntityId::Pig, At({40, 0}), true);
    const Engine::Handle boss = &Add(EntityId::MegaSlime, {40, 0});
    // Raised by hand with false, as when the chunklet is hidden.
    GetWorld().ChunkletActivated.Raise(passing->CurrentPosChunklet(), false);
    EXPECT_FALSE(passing);
    EXPECT_TRUE(saved);
    EXPECT_TRUE(boss);
}

// A screen so tall that it shows more rows than the five of chunklets drawn round the player.
class TallScreen : public MenuTest {
protected:
    TallScreen() : MenuTest({.width = 1280, .height = 4800, .headless = true}) { EnterWorld(); }
};

// The lowest row drawn is hidden as the player climbs into the next: the bat on the screen stays, the one beside it
// goes.
TEST_F(TallScreen, APassingCreatureOnTheScreenStaysWhenItsChunkletIsHidden)
{
    const Vector2i belowLowestDrawnRow = Vector2i(GetPlayer().TrPosition()) + Vector2i(0, -66);
    ISpawnManager& spawner = GetMain().GetSpawnManager();
    const Engine::Handle inSight =
        spawner.SpawnEntity(EntityId::BatForest, belowLowestDrawnRow + Vector2i(5, 0), false);
    // Forty columns to the side is past the edge of a screen this narrow, while the row is the
    // same as the other bat's.
    const Engine::Handle beside =
        spawner.SpawnEntity(EntityId::BatForest, belowLowestDrawnRow + Vector2i(40, 0), false);
    ASSERT_TRUE(inSight && beside);
    const Vector2i chunklet = inSight->CurrentPosChunklet();
    // If the chunklet were hidden from the start, the check after the climb would prove nothing.
    ASSERT_TRUE(GetWorld().GetChunk(chunklet)->GetChunklet(chunklet.y / Constants::ChunkletSizeY).IsRendered());

    GetPlayer().SetTrPosition(GetPlayer().TrPosition() + Vector2(0, 3));
    // A single frame, so that neither bat has time to fly into or out of view.
    RunFrames(1);
    EXPECT_FALSE(GetWorld().GetChunk(chunklet)->GetChunklet(chunklet.y / Constants::ChunkletSizeY).IsRendered());
    EXPECT_TRUE(inSight);
    EXPECT_FALSE(beside);
}

TEST_F(Spawning, ANewWorldsVillagersAreSavedWithItAndPassingCreaturesAreNot)
{
    GetWorld().GetWorldData().isNew = true;
    GetMain().SetGuideSpawn(true);
    GetWorld().StartWorldBuilded.Raise();
    Add(EntityId::Pig, {10, 0});
    LeaveWorld();
    EnterWorld();
    EXPECT_EQ(GetWorld().ContainsEntity(EntityId::Guide), 1);
    EXPECT_EQ(GetWorld().ContainsEntity(EntityId::PotionSeller), 1);
    // Just the two villagers: the pig was passing and did not come back with the world.
    EXPECT_EQ(Creatures().size(), 2u);
}

// The three start on one cell, and the player is drawn over the other two.
TEST_F(Spawning, ANewWorldsVillagersSoonStepOutFromBehindThePlayer)
{
    GetWorld().GetWorldData().isNew = true;
    // Puts the villagers' starting cell where the player stands, as the overlap checked next
    // requires.
    GetWorld().GetWorldData().worldSpawnPosition = At(0, 0);
    GetMain().SetGuideSpawn(true);
    GetWorld().StartWorldBuilded.Raise();
    ASSERT_EQ(Creatures().size(), 2u);
    for (const ILivingCreature* villager : Creatures())
        EXPECT_TRUE(villager->GetBounds().Intersects(GetPlayer().GetBounds())) << EnumName(villager->GetEntityId());

    RunSeconds(12);
    for (const ILivingCreature* villager : Creatures())
        EXPECT_FALSE(villager->GetBounds().Intersects(GetPlayer().GetBounds())) << EnumName(villager->GetEntityId());
}

TEST_F(Spawning, AnOldWorldGetsItsPotionSellerEvenInAnUnloadedColumn)
{
    WorldData& world = GetWorld().GetWorldData();
    world.isNew = false;
    world.version = 4;
    world.worldSpawnPosition = At({320, 0});
    GetMain().SetGuideSpawn(true);
    GetWorld().StartWorldBuilded.Raise();
    RunSeconds(1);
    // The column is still missing, so the seller has had nowhere to stand and must be kept waiting
    // until it is created.
    EXPECT_FALSE(GetWorld().GetChunk(world.worldSpawnPosition));

    GetWorld().CreateChunk(Helper::WorldToChunkPosition(world.worldSpawnPosition));
    RunSeconds(1);
    EXPECT_EQ(GetWorld().ContainsEntity(EntityId::PotionSeller), 1);
}

} // namespace

} // namespace Quorvale::Testing
