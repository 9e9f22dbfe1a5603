/*
 * Carries one entity through the tiles and has a pooled view follow it. Move hands its data to the
 * movement controller, and a new position comes back through OnPositionChanged, which stores it in
 * the entity, refreshes the surrounding cells and reports a collision. While enabled, tile and
 * chunk events keep those cells current and the late update moves the view. The view is taken from
 * its pool by a main-thread task, so the entity may be disposed before it arrives.
 */
#include "entities/EntityController.h"

#include "core/Helper.h"
#include "core/IFrameEvents.h"
#include "core/IMainInstance.h"
#include "core/threads/ThreadProcessor.h"
#include "engine/math/Math.h"
#include "entities/IEntity.h"
#include "entities/views/EntityGO.h"
#include "items/CobwebManager.h"
#include "world/EvolvedBlocks.h"
#include "world/IChunk.h"
#include "world/IWorld.h"

#include <utility>

namespace Quorvale {

EntityControllerBase::EntityControllerBase(IEntity& entity, IMainInstance& mainInstance)
    : _mainInstance(mainInstance),
      _entity(entity),
      _surroundingController(entity, mainInstance),
      _boundsController(_surroundingController, COLLISION_DISTANCE, entity.GetBounds()),
      _movementController(mainInstance, entity, *this, _surroundingController, _boundsController,
                          entity.GetMovementBaseData())
{
    // These subscriptions outlast Disable, unlike those in _worldEvents.
    _movementEvents += _movementController.FallingStateChanged.Subscribe(
        [this](bool isFalling, float distance) { OnFallingStateChanged(isFalling, distance); });
    _movementEvents +=
        _movementController.GroundStateChanged.Subscribe([this](bool isGrounded) { OnGroundStateChanged(isGrounded); });
}

EntityControllerBase::~EntityControllerBase() = default;

void EntityControllerBase::LoadGO()
{
    _viewRequest.EndLife();
    ThreadProcessor::Instance().AddTask(_viewRequest, [this] { TakeView(); }, Priority::MainThread);
}

void EntityControllerBase::TakeView()
{
    // A second load would otherwise overwrite the handle of a view that was not given back.
    ReleaseView();
    if (_entity.Disposed())
        return;

    if (EntityGO* view = EntityGO::FromPool(_mainInstance, _entity.GetEntityId())) {
        _view = view;
        // The controller may not be enabled yet, so the view gets its place, light and rotation
        // here.
        view->JumpTo(_entity.TrPosition());
        view->SetBlockLight(_light);
        UpdateView();
    }
    // Runs even when the pool gave no view, so an override must allow for a null LoadedView.
    OnGOLoaded();
}

void EntityControllerBase::ReleaseView()
{
    // Emptying the handle first makes a second release do nothing.
    if (EntityGO* view = std::exchange(_view, nullptr).Get())
        view->Dispose();
}

EntityGO* EntityControllerBase::LoadedView() const
{
    return _view.Get();
}

void EntityControllerBase::Enable()
{
    _enabled = true;
    _movementController.SetEnabled(true);

    const auto onTilesChanged = [this](IChunk&, std::span<const BlockChange> changes) {
        for (const BlockChange& change : changes)
            _surroundingController.UpdateTile(change.worldPos);
    };
    IWorld& world = _mainInstance.GetWorld();
    // Drops the subscriptions of an earlier Enable, so that no event is handled twice.
    _worldEvents.Clear();
    _worldEvents += world.TileChanged.Subscribe(onTilesChanged);
    _worldEvents += world.LiquidTileChanged.Subscribe(onTilesChanged);
    // The cells across a border come and go with their chunk, not with its chunklets' meshes.
    _worldEvents +=
        world.ChunkCreated.Subscribe([this](IChunk& chunk) { _surroundingController.UpdateChunk(chunk.WorldPos()); });
    _worldEvents +=
        world.ChunkDisposed.Subscribe([this](Vector1i chunk) { _surroundingController.UpdateChunk(chunk); });
    // Late, so that a move shows in the frame in which it is made, whoever makes it.
    _worldEvents += _mainInstance.GetFrameEvents().OnLateUpdate.Subscribe([this] { UpdateView(); });
}

void EntityControllerBase::Disable()
{
    _enabled = false;
    _movementController.SetEnabled(false);
    _worldEvents.Clear();
}

void EntityControllerBase::Dispose()
{
    _viewRequest.EndLife();
    ReleaseView();
    _surroundingController.Clear();
    _movementController.Clear();
}

void EntityControllerBase::Prefetch() const
{
    const auto* bytes = reinterpret_cast<const char*>(this);
    for (std::size_t offset = 0; offset < sizeof(EntityControllerBase); offset += 64)
        __builtin_prefetch(bytes + offset);
    _surroundingController.Prefetch();
}

void EntityControllerBase::Move(const MovementUpdateData& data)
{
    _movementController.Move(data);
}

// The view holds the light it was last given, so a tick in the same light leaves its material alone.
void EntityControllerBase::UpdateStaticLight(Vector4 light)
{
    // The light is stored even with no view loaded, because TakeView passes it on later.
    if (std::exchange(_light, light) == light)
        return;
    if (_view)
        _view->SetBlockLight(light);
}

void EntityControllerBase::UpdateView()
{
    if (EntityGO* view = _view.Get())
        view->UpdatePosition(_entity.TrPosition(), _entity.TrRotation());
}

void EntityControllerBase::OnPositionChanged(Vector2 position, bool collided, Vector2i collisionCell)
{
    // Must run before SetTrPosition, as it compares the new place with the old one. The limit is a
    // squared distance: a step of 0.02 gives 0.0004 and counts, one of 0.005 gives 0.000025 and
    // does not.
    if (_surroundingController.IsInCobweb() && Math::SqrMagnitude(position - _entity.TrPosition()) > 0.0001f)
        _mainInstance.GetCobwebManager().MovementInCobweb(Helper::ToV2i(_entity.TrPosition()));

    _entity.SetTrPosition(position);
    _surroundingController.UpdateBlocks(position, true, false);
    // UpdateBlocks may have disposed the entity, and then no collision is raised.
    if (collided && !_entity.Disposed())
        Collided.Raise(collisionCell);
}

} // namespace Quorvale
