/*
 * Places creatures in the world and removes passing ones again. Each tick every player gets a
 * chance of one new creature, taken from the settings row for the biome, layer and time of day; a
 * pooled entity is then fitted to a random cell in a ring round the player, or disposed of.
 * Bosses, saved creatures and the starting townsfolk come in by their own paths, and kills and
 * player moves are passed on to the boss spawner. Meanwhile the data of likely kinds is read
 * ahead, a step at a time. Leaving the game ends all the subscriptions.
 */
#include "creatures/spawning/SpawnManager.h"

#include "catalogue/TileSettings.h"
#include "creatures/Senses.h"
#include "engine/graphics/Camera.h"
#include "entities/EntityFactory.h"
#include "entities/LivingCreature.h"
#include "player/IPlayer.h"
#include "world/IChunk.h"
#include "world/IWorld.h"
#include "world/WorldData.h"
#include "world/light/DayNightTimeManager.h"
#include "world/records/LivingCreatureData.h"

#include <algorithm>
#include <chrono>
#include <span>

namespace Quorvale {

namespace {

// Random cells tried for one creature before the search gives up.
constexpr int PositionTries = 50;
// Of a frame, for reading the kinds ahead while the loading screen covers the game.
constexpr std::chrono::milliseconds PreparingBehindLoadingScreen{4};
constexpr int LastVersionWithoutPotionSeller = 4;

Bounds AreaAround(const IPlayer& player, Vector2i size)
{
    return {Center(player), size.ToVector2()};
}

bool IsSwimmer(const IEntity& entity)
{
    return entity.GetMovementBaseData().isSwimming;
}

// Whether any of it is on the screen.
bool IsInSight(const IEntity& entity)
{
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera)
        return false;
    const Engine::View view = camera->GetView();
    // These bounds are built from a centre and a full size, hence the doubled half size.
    return entity.GetBounds().Intersects({view.center, 2.0f * view.halfSize});
}

} // namespace

// The boss spawner is handed this object while it is still being built, which works because its
// constructor only keeps the reference.
SpawnManager::SpawnManager(IMainInstance& mainInstance)
    : _mainInstance(mainInstance), _settings(SpawnSettings::Load()), _bossSpawner(mainInstance, *this)
{
    const IWorld& world = mainInstance.GetWorld();
    mainInstance.GameEjected.Subscribe(_game, [this] { OnGameEjected(); });
    world.StartWorldBuilded.Subscribe(_game, [this] { OnStartWorldBuilded(); });
    world.ChunkletActivated.Subscribe(
        _game, [this](Vector2i chunklet, bool active) { OnChunkletActivated(chunklet, active); });
    mainInstance.GetFrameEvents().OnUpdate.Subscribe(_game, [this] { PrepareKinds(); });
    _bossSpawner.ShowGuards();
}

LivingCreature* SpawnManager::SpawnEntity(EntityId entityId, Vector2i worldPos, bool serialize)
{
    return SpawnEntity(Entity::FromPool(_mainInstance, entityId), worldPos, serialize);
}

LivingCreature* SpawnManager::SpawnEntity(Entity& entity, Vector2i worldPos, bool serialize)
{
    // The entity is handed over by the caller, so a refused cell must dispose of it here. Rows run
    // from 0 to ChunkSizeY - 1.
    if (!_mainInstance.GetWorld().GetChunk(worldPos) || worldPos.y < 0 || worldPos.y >= Constants::ChunkSizeY) {
        entity.Dispose();
        return nullptr;
    }
    auto* creature = dynamic_cast<LivingCreature*>(&entity);
    if (creature)
        creature->Spawn(worldPos, serialize);
    // A creature may already be disposed of once Spawn returns; callers then get null and not a
    // dead creature.
    return creature && !creature->Disposed() ? creature : nullptr;
}

void SpawnManager::Init(IPlayer& player)
{
    // Only this first check may set the wyvern on a player who is already deep in the dungeon;
    // later moves wake a guard by touch alone. The connection is stored by player, so a further
    // call for the same player replaces the entry.
    _bossSpawner.CheckDungeonBossSpawn(player, true);
    _onPlayerMoved[&player] = player.WorldPositionChanhged.Subscribe(
        [this, &player](IEntity&, Vector2i, Vector2i) { _bossSpawner.CheckDungeonBossSpawn(player, false); });
}

// The health test is written as a negation so that a NaN is turned away too.
void SpawnManager::SpawnFromSave(const LivingCreatureData& data)
{
    // A record without health would stand about for ever, neither acting nor dying.
    if (!(data.health > 0))
        return;
    Entity& entity = Entity::FromPool(_mainInstance, data.entityId);
    if (auto* creature = dynamic_cast<LivingCreature*>(&entity))
        creature->SpawnFromSave(data);
    else
        entity.Dispose();
}

void SpawnManager::CheckBossSpawnConditions(IPlayer& player, EntityId killed)
{
    _bossSpawner.CheckConditionForBossSpawn(player, killed);
}

// Offsets are drawn over the whole outer box, and CheckSpawnConditions throws out the cells too
// near the player. What remains is a ring: 112 by 62 less 68 by 48 leaves 22 cells on either side
// and 7 above and below. The entity is only measured here; spawning or disposing of it stays with
// the caller.
std::optional<Vector2i> SpawnManager::TryGetSpawnPosition(IPlayer& player, IEntity& entity)
{
    const Vector2 corner = AreaAround(player, SpawnAreaSize).Min();
    for (int attempt = 0; attempt < PositionTries; ++attempt) {
        const Vector2 offset{RandomManager::Next(0, SpawnAreaSize.x), RandomManager::Next(0, SpawnAreaSize.y)};
        const Vector2i cell(corner + offset);
        if (!CheckSpawnConditions(player, entity, cell))
            continue;
        const IChunk* chunk = _mainInstance.GetWorld().GetChunk(cell);
        // A peaceful creature isn't put below the surface. Such a cell ends the whole search and
        // not just this attempt, so underground the chance is mostly lost at once.
        if (entity.Behavior() == EntityBehavior::Peaceful && chunk &&
            cell.y < chunk->GetHeight(cell.x - chunk->WorldPos().x))
            return std::nullopt;
        // A flier stays where the cell is, while others need ground beneath. The first acceptable
        // cell decides: if no ground is found under it, no other column is tried.
        return entity.GetMovementBaseData().isFlying ? cell : DropToGround(player, entity, cell);
    }
    return std::nullopt;
}

bool SpawnManager::CheckSpawnConditions(IPlayer& player, IEntity& entity, Vector2i worldPos)
{
    if (AreaAround(player, NoSpawnAreaSize).Contains(worldPos.ToVector2()))
        return false;
    const IWorld& world = _mainInstance.GetWorld();
    const TileData tile = world.GetTileData(worldPos);
    // A swimmer needs water in the cell, and any other creature a tile that doesn't block.
    const bool isEmpty = IsSwimmer(entity) ? tile.ContainsWater() : !tile.GetTileSettings().IsCollider();
    if (tile.tileId == ItemId::Void || !isEmpty || !Fits(entity, worldPos))
        return false;
    // Hostile creatures and bosses are also kept away from built walls; peaceful ones may appear
    // there.
    const bool isEnemy = entity.Behavior() == EntityBehavior::Hostile || entity.Behavior() == EntityBehavior::Boss;
    return !isEnemy || !world.BuiltWalls(worldPos, entity.BoundsSizeInt());
}

// To a swimmer, water is ground.
std::optional<Vector2i> SpawnManager::DropToGround(const IPlayer& player, const IEntity& entity, Vector2i cell) const
{
    const Bounds area = AreaAround(player, SpawnAreaSize);
    const Bounds exclusion = AreaAround(player, NoSpawnAreaSize);
    // Ground that lies outside the ring, or has no room above it, doesn't stop the fall: the
    // search goes on through it and may end in a cave further down. From a cell at height 30 with
    // the first solid tile at 25, the answer is height 26, provided that the creature fits there.
    for (int drop = 0; drop < SpawnAreaSize.y; ++drop) {
        cell += Vector2i::Down;
        const TileData tile = _mainInstance.GetWorld().GetTileData(cell);
        const bool isGround = IsSwimmer(entity) ? tile.ContainsWater() : tile.GetTileSettings().IsCollider();
        if (isGround && area.Contains(cell.ToVector2()) && !exclusion.Contains(cell.ToVector2()) &&
            Fits(entity, cell + Vector2i::Up))
            return cell + Vector2i::Up;
    }
    return std::nullopt;
}

bool SpawnManager::Fits(const IEntity& entity, Vector2i cell) const
{
    return _mainInstance.GetWorld().CanFit(cell, entity.BoundsSizeInt(), false, !IsSwimmer(entity));
}

void SpawnManager::OnStartWorldBuilded()
{
    const WorldData& world = _mainInstance.GetWorld().GetWorldData();
    // A new world gets both townsfolk at the spawn point, saved with their chunk. An older one is
    // only given the seller, and only up to version 4, so that later worlds don't collect a second
    // one.
    if (_mainInstance.GuideSpawn() && world.isNew) {
        SpawnEntity(EntityId::Guide, world.worldSpawnPosition, true);
        SpawnEntity(EntityId::PotionSeller, world.worldSpawnPosition, true);
    } else if (_mainInstance.GuideSpawn() && world.version <= LastVersionWithoutPotionSeller) {
        AddMissingPotionSeller();
    }
    // In the tutorial, ticks start to spawn creatures only through RaiseTutorialFinished.
    if (!world.isTutorial)
        StartTickSpawn();
    _bossSpawner.ShowGuards();
}

// A spawn column that no player is near is loaded just long enough to store the seller in it.
void SpawnManager::AddMissingPotionSeller()
{
    IWorld& world = _mainInstance.GetWorld();
    const Vector2i cell = world.GetWorldData().worldSpawnPosition;
    const Vector1i column = Helper::WorldToChunkPosition(cell);
    const bool wasLoaded = world.GetChunk(column) != nullptr;
    // The chunk may arrive after the game has been left, so the callback carries the current life
    // of _game and touches nothing once that has ended.
    world.CreateChunk(column, [this, &world, cell, column, wasLoaded, game = _game.CurrentLife()](IChunk* chunk) {
        if (!chunk || !game.IsAlive())
            return;
        Entity& seller = Entity::FromPool(_mainInstance, EntityId::PotionSeller);
        world.ClearSpawnPosition(seller, cell);
        SpawnEntity(seller, cell, true);
        const auto isNear = [&](const IPlayer* player) {
            return std::abs(player->CurrentPosChunk().x - column.x) <= world.WorldSize() / 2 * Constants::ChunkSizeX;
        };
        // Nearness is judged now and not before loading, since a player may have come close in the
        // meantime. A column that was loaded beforehand is left alone.
        if (!wasLoaded && std::ranges::none_of(world.Players(), isNear))
            world.DestroyChunk(column);
    });
}

// A step a frame, for the kinds that may come where a player stands by day or by night, and more behind the loading
// screen: the first creature of a kind would otherwise read its body, pictures and cry from the data in the frame in
// which it appears. What is read stays read, so only the kinds of the places that a player has been to are kept.
void SpawnManager::PrepareKinds()
{
    const auto start = std::chrono::steady_clock::now();
    // The step comes first in the condition, so each frame does one even without a loading screen.
    // The clock is read only between steps, so a long step can overrun the 4 ms.
    while (PrepareNextStep() && _mainInstance.LoadingScreenShown() &&
           std::chrono::steady_clock::now() - start < PreparingBehindLoadingScreen) {
    }
}

// False once every kind of the players' places has been read.
bool SpawnManager::PrepareNextStep()
{
    // A kind that has been begun is finished before another is looked for. The call that finishes
    // it still returns true, because more kinds may be waiting.
    if (_preparing) {
        if (!_preparing->Next())
            _preparing.reset();
        return true;
    }
    for (const IPlayer* player : _mainInstance.GetWorld().Players()) {
        if (!player->OccupiedChunk())
            continue;
        const WorldLayer layer = LayerOfRow(player->CurrentPosWorld().y);
        for (const bool night : {false, true}) {
            const SpawnData* row = _settings.GetSpawnData(player->GetBiomeId(), layer, night);
            for (const EntityId kind : row ? std::span(row->entities) : std::span<const EntityId>()) {
                // Kinds are marked when their reading begins. A row repeats a kind according to
                // its weight, and the failed insert skips those repeats.
                if (kind == EntityId::None || !_prepared.insert(kind).second)
                    continue;
                _preparing = EntityFactory::PrepareView(kind);
                _preparing->Next();
                return true;
            }
        }
    }
    return false;
}

void SpawnManager::StartTickSpawn()
{
    _onTick = _mainInstance.GetFrameEvents().OnTick.Subscribe([this](std::int64_t) {
        // The flag is read at each tick, so spawning can be paused and resumed without subscribing
        // again.
        if (_disableTickSpawn)
            return;
        for (IPlayer* player : _mainInstance.GetWorld().Players())
            TrySpawnNear(*player);
    });
}

void SpawnManager::TrySpawnNear(IPlayer& player)
{
    const SpawnData* row = _settings.GetSpawnData(player.GetBiomeId(), LayerOfRow(player.CurrentPosWorld().y),
                                                  _mainInstance.GetDayNightManager().IsNight());
    if (!row || row->entities.empty())
        return;
    const Population population = CountCreatures(AreaAround(player, SpawnAreaSize));
    // The rate is the average number of ticks between attempts, so at 240 each tick has a chance
    // of 1 in 240. A rate of zero or less means that the surroundings are full.
    const float rate = row->TicksBetweenAttempts(population.cost);
    if (rate <= 0 || RandomManager::NextFloat() > 1 / rate)
        return;
    // An even draw is enough, since likelier kinds stand in the list more than once.
    const EntityId kind = row->entities[RandomManager::Next(0, static_cast<int>(row->entities.size()))];
    if (kind == EntityId::None)
        return;

    Entity& entity = Entity::FromPool(_mainInstance, kind);
    // Behaviour is known only from the entity itself, so it is taken from the pool before the
    // limits are checked. One that is neither hostile nor peaceful finds no room here.
    const bool hasRoom =
        (entity.Behavior() == EntityBehavior::Hostile && population.hostile < row->maxHostileSpawns) ||
        (entity.Behavior() == EntityBehavior::Peaceful && population.peaceful < row->maxPeacefulSpawns);
    if (const auto cell = hasRoom ? TryGetSpawnPosition(player, entity) : std::nullopt)
        SpawnEntity(entity, *cell, false);
    else
        entity.Dispose();
}

SpawnManager::Population SpawnManager::CountCreatures(const Bounds& area) const
{
    Population population;
    for (const IChunk* chunk : _mainInstance.GetWorld().Chunks()) {
        for (const ILivingCreature* creature : chunk->Entities()) {
            // The guide takes up none of the budget. Any other creature adds its cost, even if it
            // is neither hostile nor peaceful.
            if (creature->GetEntityId() == EntityId::Guide || !area.Contains(Center(*creature)))
                continue;
            population.hostile += creature->Behavior() == EntityBehavior::Hostile;
            population.peaceful += creature->Behavior() == EntityBehavior::Peaceful;
            population.cost += creature->SpawnCost();
        }
    }
    return population;
}

// Passing creatures go with the chunklet they stand in; saved ones and bosses stay, and so does one on the screen,
// which may show more than the chunklets that are drawn round the player.
void SpawnManager::OnChunkletActivated(Vector2i chunklet, bool active)
{
    const IChunk* chunk = active ? nullptr : _mainInstance.GetWorld().GetChunk(Vector1i(chunklet.x));
    if (!chunk)
        return;
    // The loop walks a copy, so the chunk's own list may change as creatures are disposed of.
    for (ILivingCreature* creature : std::vector(chunk->Entities())) {
        if (!creature->Serialize() && creature->CurrentPosChunklet() == chunklet &&
            creature->Behavior() != EntityBehavior::Boss && !IsInSight(*creature))
            creature->Dispose();
    }
}

void SpawnManager::OnGameEjected()
{
    // Ending this life also makes a seller's chunk that is still loading arrive to no effect. The
    // tick and player connections are held apart from it and have to be dropped separately.
    _game.EndLife();
    _onTick.Disconnect();
    _onPlayerMoved.clear();
}

} // namespace Quorvale
