/*
 * Carries a pooled entity through its life and tracks where it stands. FromPool sets it up, Spawn
 * places it and subscribes it to the frame events, Dispose takes it out of play, and ReturnToPool
 * hands it back. Its position is kept as cell, chunklet and chunk, and a change in each is
 * announced to listeners.
 */
#include "entities/Entity.h"

#include "core/Helper.h"
#include "core/IFrameEvents.h"
#include "core/IMainInstance.h"
#include "core/assets/ResourceManager.h"
#include "core/pools/PoolManager.h"
#include "entities/EntityFactory.h"
#include "entities/EntitySettings.h"
#include "rendering/IIlluminationManager.h"
#include "rendering/particles/TileMaterials.h"
#include "world/IChunk.h"
#include "world/IWorld.h"

#include <cmath>
#include <utility>

namespace Quorvale {

std::shared_ptr<Entity> Entity::CreatePooled(EntityId entityId)
{
    return EntityFactory::MakeEntity(entityId);
}

Entity& Entity::FromPool(IMainInstance& mainInstance, EntityId entityId)
{
    Entity& entity = *mainInstance.GetPoolManager().Get<Entity>(entityId);
    // Missing settings mark an object fresh from the factory. A reused one keeps what Create gave
    // it, which fits because the pool is asked by the same id.
    if (!entity._settings)
        entity.Create(mainInstance, entityId);
    return entity;
}

void Entity::Create(IMainInstance& mainInstance, EntityId entityId)
{
    _mainInstance = &mainInstance;
    _settings = &mainInstance.GetResourceManager().GetEntitySettings(entityId);
    // Rounded up to whole cells: a size of 1.2 by 2 takes 2 by 2.
    _boundsSizeInt = Vector2i(glm::ceil(_settings->size));
    CreateController(mainInstance);
}

// The position must be set beforehand and the entity not be marked as disposed, or the setters
// below do nothing.
void Entity::Spawn()
{
    if (LightRadius() > 0)
        _mainInstance->GetIlluminationManager().UpdateEmissiveEntities(*this, true);
    ForceUpdateCurrentPosition();
    // Listeners to the first position may have disposed the entity, which must then not be
    // subscribed.
    if (_disposed)
        return;

    IFrameEvents& frameEvents = _mainInstance->GetFrameEvents();
    _inPlay.Clear();
    // Ejecting the game ends updates and ticks but does not dispose the entity.
    _inPlay += _mainInstance->GameEjected.Subscribe([this] { _inPlay.Clear(); });
    _inPlay += frameEvents.OnUpdate.Subscribe([this] { OnUpdated(); });
    _inPlay += frameEvents.OnTick.Subscribe([this](std::int64_t tick) { OnTicked(tick); });
    // Reads the light at the current cell, so it has to follow the position update.
    UpdateLight();
}

void Entity::Dispose()
{
    if (_disposed)
        return;

    _inPlay.Clear();
    if (LightRadius() > 0)
        _mainInstance->GetIlluminationManager().UpdateEmissiveEntities(*this, false);
    SetOccupiedChunk(nullptr);
    _currentPosChunk = Vector1i(Nowhere);
    _currentWorldPos = _currentPosChunklet = {Nowhere, Nowhere};
    // Set before EndLife, so that a further Dispose from there returns at once.
    _disposed = true;
    EndLife();
}

void Entity::ReturnToPool()
{
    _mainInstance->GetPoolManager().Put(*this);
}

void Entity::OnPutToPool()
{
    // Written directly, without any position event.
    _trPosition = {-100, -100};
    _trRotation = 0;
}

EntityId Entity::GetEntityId() const
{
    return _settings->entityId;
}

EntityBehavior Entity::Behavior() const
{
    return _settings->behaviour.behavior;
}

Bounds Entity::GetBounds() const
{
    // The position is the corner with the lowest coordinates: at (10, 5) with size (2, 4) the
    // centre is (11, 7).
    return {_trPosition + _settings->size * 0.5f, _settings->size};
}

void Entity::SetOccupiedChunk(IChunk* chunk)
{
    // Leaves the old chunk while `_occupiedChunk` still names it. A null chunk leaves the entity
    // in none.
    RemoveFromChunk();
    _occupiedChunk = chunk;
    if (chunk)
        AddToChunk();
}

// Sets and announces all three positions even if none has changed, unlike UpdateCurrentPosition.
void Entity::ForceUpdateCurrentPosition()
{
    const Vector2i cell = Helper::ToV2i(_trPosition);
    SetCurrentPosChunk(Helper::WorldToChunkPosition(cell));
    SetCurrentPosWorld(cell);
    SetCurrentPosChunklet(Helper::WorldToChunkletPosition(cell));
}

// A move into another column is reported as that alone, even when the row of chunklets changed with it.
void Entity::UpdateCurrentPosition()
{
    const Vector2i cell = Helper::ToV2i(_trPosition);
    if (cell == _currentWorldPos)
        return;
    SetCurrentPosWorld(cell);

    const Vector2i chunklet = Helper::WorldToChunkletPosition(cell);
    const Vector2i previous = _currentPosChunklet;
    // If a listener to the cell change disposed the entity, its chunklet is already Nowhere, and
    // comparing with that would report a false move.
    if (_disposed || chunklet == previous)
        return;

    MoveDirection direction = chunklet.y > previous.y ? MoveDirection::Up : MoveDirection::Down;
    // Going from chunklet (3, 5) to (4, 6) reports Right. The chunk is changed only here, since
    // chunks differ by column alone.
    if (chunklet.x != previous.x) {
        direction = chunklet.x > previous.x ? MoveDirection::Right : MoveDirection::Left;
        SetCurrentPosChunk(Vector1i(chunklet.x));
    }
    SetCurrentPosChunklet(chunklet);
    MoveChunk(direction);
}

// Any listener may dispose the entity, which then has no place any more.

void Entity::SetCurrentPosChunk(Vector1i chunk)
{
    if (_disposed)
        return;
    // The new chunk is stored and occupied before listeners hear of it, so they find the entity in
    // its new place.
    const Vector1i previous = std::exchange(_currentPosChunk, chunk);
    SetOccupiedChunk(_mainInstance->GetWorld().GetChunk(chunk));
    ChunkPositionChanhged.Raise(*this, previous, chunk);
}

void Entity::SetCurrentPosWorld(Vector2i cell)
{
    if (_disposed)
        return;
    const Vector2i previous = std::exchange(_currentWorldPos, cell);
    // The layer depends on height alone. Listeners are told before `_worldLayer` changes, so both
    // layers are passed to them.
    if (const WorldLayer layer = _mainInstance->GetWorld().WorldPosToLayer(cell.y); layer != _worldLayer) {
        WorldLayerChanged.Raise(_worldLayer, layer);
        _worldLayer = layer;
    }
    UpdatePositionOnMiniMap(cell, true);
    WorldPositionChanhged.Raise(*this, previous, cell);
}

void Entity::SetCurrentPosChunklet(Vector2i chunklet)
{
    if (_disposed)
        return;
    const Vector2i previous = std::exchange(_currentPosChunklet, chunklet);
    // Comes before the event, so listeners run after the biome has been worked out.
    RecalcBiome(previous);
    ChunkletPositionChanhged.Raise(*this, previous, chunklet);
}

// What passes through rock would be black inside it, so it carries a light of its own.
void Entity::UpdateLight()
{
    Vector4 tint = TileMaterials::BlockLight(_mainInstance->GetWorld().GetLightData(_currentWorldPos));
    if (_movementBaseData.ignoreCollision)
        tint.y = 1;
    UpdateStaticLight(tint);
}

void Entity::UpdatePositionOnMiniMap(Vector2i cell, bool draw)
{
    // Entities of type None have no point on the map.
    if (const MiniMapPointType type = GetMiniMapPointType(); type != MiniMapPointType::None)
        _mainInstance->GetWorld().UpdatePoint(type, cell, draw);
}

} // namespace Quorvale
