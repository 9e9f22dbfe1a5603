// The input and what it leads to. The work on cells is in PlayerBlockWork.cpp, fighting in PlayerWeapons.cpp.
#include "player/PlayerController.h"

#include "catalogue/EnumHelper.h"
#include "catalogue/Item.h"
#include "catalogue/TileSet.h"
#include "catalogue/TileSettings.h"
#include "core/Helper.h"
#include "core/IMainInstance.h"
#include "creatures/effects/IEffectManager.h"
#include "engine/base/Time.h"
#include "engine/math/Math.h"
#include "entities/ILivingCreatureStatsController.h"
#include "player/IAccessory.h"
#include "player/IArmor.h"
#include "player/IPlayerClient.h"
#include "player/views/PlayerGO.h"
#include "rendering/ChunkletCuller.h"
#include "rendering/weather/WeatherViewer.h"
#include "ui/IInput.h"
#include "ui/ISoundController.h"
#include "world/IWorld.h"

namespace Quorvale {

namespace {

constexpr float VerticalDeadZone = 0.25f;
constexpr float SafeFall = 25; // tiles
constexpr float FallDamagePerTile = 10;

} // namespace

PlayerController::PlayerController(IPlayerClient& player, IMainInstance& mainInstance)
    : LivingCreatureController(player, mainInstance), _player(player)
{
}

void PlayerController::Init(IInput* input)
{
    // The bounds go in as a callback, not as a value, because they change whenever the player
    // moves.
    _aids.Create(_player.GetCameraController(), World().Size(), [this] { return _player.GetBounds(); });

    _input = input;
    if (input) {
        input->Click.Subscribe(_player, [this](Vector2 point) { OnClicked(point); });
        // Placing waits for a long press, so that a tap places one block; digging, which a hold is for, goes on
        // from the input's quarter of a second. A press that has placed nothing yet, as when it came before a newly
        // taken block's use time was over, places its one block as soon as it can.
        input->LongClick.Subscribe(_player, [this](Vector2 point, float held) {
            if (_state != State::Build || held > LongPressSeconds || !_inBuildingState)
                OnHold(point);
        });
        input->Release.Subscribe(_player, [this](Vector2) { OnRelease(); });
        input->Move.Subscribe(_player, [this](Vector2 axes) { OnMoved(axes); });
        input->DigJoystick.Subscribe(_player, [this](Vector2 direction, float) { DigJoystick(direction); });
    }

    WeatherViewer::Create().Init(_player);

    // The view is looked up at each event and not kept, since there may be none at that time.
    _player.GetArmor()->ArmorEquiped.Subscribe(_player, [this](const ItemPtr& disarmed, const ItemPtr& equiped, bool) {
        if (PlayerGO* view = GetPlayerGO())
            view->UpdateArmor(disarmed.get(), equiped.get());
    });
    _player.GetAccessory()->AccessoryEquiped.Subscribe(_player, [this](const ItemPtr&, const ItemPtr&, bool) {
        if (PlayerGO* view = GetPlayerGO())
            view->UpdateVisibility(_player.GetEffectManager().ChaseRangeMultiplier());
    });
    GetSurroundingController().InLiquidStateChanged.Subscribe(_player, [this](LiquidType liquid, bool entered) {
        if (liquid == LiquidType::Water && entered)
            GetMainInstance().GetSoundController().PlaySound(SoundType::FallInWater,
                                                             _player.CurrentPosWorld().ToVector2());
    });
}

void PlayerController::Enable()
{
    if (_input)
        _input->Enable();
    LivingCreatureController::Enable();
}

void PlayerController::Disable()
{
    if (_input)
        _input->Disable();
    LivingCreatureController::Disable();
}

// A view can load after items were taken or armour was put on, when the handlers in Init had no
// view to tell. The current belongings are therefore shown again in full, after the base class has
// done its part.
void PlayerController::OnGOLoaded()
{
    LivingCreatureController::OnGOLoaded();
    PlayerGO* view = GetPlayerGO();
    if (!view)
        return;

    view->SetItem(_player.ItemInHand().get());
    for (const ItemPtr& piece : _player.GetArmor()->ArmorItems()) {
        if (piece)
            view->UpdateArmor(nullptr, piece.get());
    }
    view->UpdateVisibility(_player.GetEffectManager().ChaseRangeMultiplier());
}

// A newly taken item must wait its whole use time.
void PlayerController::TakeItemInHand(const Item* item)
{
    // An attack begun with the previous item would otherwise run on with the new one in hand.
    _meleeTask.Stop();
    ChooseState(item);
    // Seconds spent on a cell with the previous tool must not count as work of this one.
    _holdTime = 0;
    _lastUseTime = Engine::Time::PreciseNow();
    if (PlayerGO* view = GetPlayerGO())
        view->SetItem(item);
}

// The first match wins, so the order of the tests is part of the rules: an item that is both a
// pickaxe and a weapon digs, and a weapon that can be thrown is thrown, as the melee test comes
// last. The input handlers branch on the state chosen here, InRange on the layer.
void PlayerController::ChooseState(const Item* item)
{
    // Main as the default clears the layer that the last item left: after a hammer, a sword must
    // not keep Wall.
    const auto become = [this](State state, ChunkletLayer layer = ChunkletLayer::Main) {
        _state = state;
        _chunkletLayer = layer;
    };
    if (!item)
        return become(State::Idle);

    const ItemProperties& properties = item->Properties();
    const ToolType tool = properties.tool.toolType;
    if (tool == ToolType::Pickaxe)
        return become(State::Dig);
    if (tool == ToolType::Hammer)
        return become(State::Destroy, ChunkletLayer::Wall);
    if (EnumHelper::IsProjectileGunWeapon(properties.weapon.weaponType))
        return become(State::Shoot);
    if (properties.tile.tileType == TileType::Simple) {
        // Walls share the Simple type with blocks. A tile record with Air as its tileId has no
        // block to place, so the item works on the wall layer.
        const bool isWall = TileSet::GetTile(item->GetItemId()).tileId == ItemId::Air;
        return become(State::Build, isWall ? ChunkletLayer::Wall : ChunkletLayer::Main);
    }
    if (tool == ToolType::FullBucket)
        return become(State::Build, ChunkletLayer::Liquid);
    if (properties.projectile.projectileType != ProjectileType::None && properties.projectile.canThrow)
        return become(State::Throw);
    if (tool == ToolType::EmptyBucket)
        return become(State::Scoop, ChunkletLayer::Liquid);
    become(properties.weapon.weaponType != WeaponType::None ? State::Attack : State::Idle);
}

void PlayerController::Death(Vector2 hitDirection)
{
    LivingCreatureController::Death(hitDirection);
    _meleeTask.Stop();
    DisposeBoomerang();
    ChunkletCuller::Disable();
    Disable();
    // Ends the touch by hand, since the finger may still be down: the hold time, the aids, the
    // attack clip and the digging sound would otherwise outlast the player.
    OnRelease();
}

// Reverses what Death switched off, the culler and the input. Death leaves _state alone, so the
// item in hand keeps its role.
void PlayerController::Resurect()
{
    if (PlayerGO* view = GetPlayerGO())
        view->Resurect();
    ChunkletCuller::Enable();
    Enable();
}

void PlayerController::Teleport()
{
    DisposeBoomerang();
}

void PlayerController::StopMoving()
{
    GetMovementController().Clear();
    if (PlayerGO* view = GetPlayerGO()) {
        view->PlayClimb(0, 0, false);
        view->PlayFall(true); // until the ground is felt again
    }
}

void PlayerController::UpdateItemState(bool showParticles)
{
    if (PlayerGO* view = GetPlayerGO())
        view->UpdateItemState(showParticles);
}

// The horizontal input is cut to its sign, while the vertical one keeps its size: (0.3, 0.2) moves
// with 1 and 0, (0.3, 0.8) with 1 and 0.8 if JumpOnce lets the jump through. JumpOnce remembers
// the last frame, so it must be asked once a step.
void PlayerController::OnMoved(Vector2 input)
{
    const MovementUpdateData data{.position = _player.TrPosition(),
                                  .rotation = _player.TrRotation(),
                                  .horizontalInput = input.x == 0 ? 0 : Math::Sign(input.x),
                                  .verticalInput = JumpOnce(std::abs(input.y) > VerticalDeadZone ? input.y : 0)};
    // Must be read before Move, which can change it. AnimateMove needs the rope state from both
    // sides of the step.
    const bool wasOnRope = GetMovementController().IsOnRope();
    GetMovementController().Move(data);

    // Zero input keeps the old direction, so a player who stops goes on facing the way they
    // walked.
    if (input.x != 0 && !GetMovementController().IsOnRope())
        _faceDirection = input.x;
    if (PlayerGO* view = GetPlayerGO())
        AnimateMove(*view, input, data, wasOnRope);
}

// Holding up makes one jump, except where up means climbing, swimming or flying.
float PlayerController::JumpOnce(float vertical)
{
    const SurroundingController& surroundings = GetSurroundingController();
    if (GetMovementController().IsOnRope() || surroundings.CheckRope(true) || _player.GetMovementBaseData().isFlying)
        return vertical;
    // A blocked frame leaves _lastY as it is. Inputs of 0, 0.8, 0.8, 0, 0.8 give 0, 0.8, 0, 0,
    // 0.8: letting go, or falling back into the dead zone, allows the next jump. Storing the
    // returned 0 here would make a held stick jump on every second frame.
    if (_lastY > 0 && vertical > 0 && !surroundings.IsSwim())
        return 0;
    return _lastY = vertical;
}

void PlayerController::AnimateMove(PlayerGO& view, Vector2 input, const MovementUpdateData& data, bool wasOnRope)
{
    const MovementController& movement = GetMovementController();
    const SurroundingController& surroundings = GetSurroundingController();
    const bool submerged = surroundings.IsUnderWater() || surroundings.IsUnderLava();

    // The vertical value is the one after JumpOnce, so a player who still holds up after a jump,
    // without walking, counts as idle.
    if (input.x == 0 && data.verticalInput == 0) {
        if (submerged && !movement.IsGrounded())
            view.PlayFall(true);
        else
            view.PlayIdle();
    } else if (!movement.IsOnRope()) {
        // A swimmer plays the walk on a purely vertical stroke too; a jump from standing on dry
        // land does not start it.
        if (input.x != 0 || surroundings.IsSwim())
            view.PlayWalk(input.x);
        if (submerged)
            view.PlayFall(false);
    }
    // The frame that leaves the rope must get here as well: the false it passes as the last
    // argument ends the climb.
    if (wasOnRope || movement.IsOnRope())
        view.PlayClimb(data.horizontalInput, data.verticalInput, movement.IsOnRope());
}

// Landing also ends the fall clip that StopMoving starts.
void PlayerController::OnGroundStateChanged(bool isGrounded)
{
    if (PlayerGO* view = GetPlayerGO())
        view->PlayFall(!isGrounded);
}

void PlayerController::OnFallingStateChanged(bool, float fallingDistance)
{
    const IEffectManager& effects = _player.GetEffectManager();
    // Whole tiles beyond 25 cost 10 each: a fall of 25.9 counts as 25 and costs nothing, one of
    // 27.8 gives (27 - 25) * 10 = 20. Shorter falls come out negative and are dropped by the test
    // below.
    const float damage = (std::trunc(fallingDistance) - SafeFall) * FallDamagePerTile;
    if (damage > 0 && !effects.IsUmbrella() && !effects.IsDoubleJump())
        _player.ReceiveDamage(nullptr, Vector2(0), DamageType::Falling, damage, 0);
}

// A tap goes to a villager if there is one, then to a tile that can be used, and only then to the held item.
void PlayerController::OnClicked(Vector2 worldPos)
{
    const Vector2i cell = Helper::ToV2i(worldPos);
    const Vector2 direction = worldPos - Center();
    // Aiming comes first, so the player turns to a tapped villager or door as well. A digging tool
    // plays its clip only for a cell within reach.
    Aim(direction, !IsDigging() || InRange(cell, Constants::DIG_RADIUS));
    if (CheckNPC(cell) || UseTile(cell))
        return;

    if (_state == State::Shoot) {
        Shoot(direction);
    } else if (_state == State::Throw) {
        ThrowProjectile(direction);
    } else {
        if (WorksOnCells())
            UpdateCursor(cell, World().GetTileData(cell));
        // A tap is worked as one frame of a hold, so the two share their rules for reach and
        // attack.
        OnHold(worldPos);
    }
}

// A pickaxe or a hammer strikes creatures while it digs.
void PlayerController::OnHold(Vector2 worldPos)
{
    const Vector2i cell = Helper::ToV2i(worldPos);
    const Vector2 direction = worldPos - Center();
    const bool inRange = InRange(cell, Constants::DIG_RADIUS);
    const bool showAids = WorksOnCells();
    // Reach limits just the items that work on cells: a sword swings at a point however far away,
    // while a pickaxe needs its cell in range.
    const bool active = inRange || !showAids;
    Aim(direction, active);

    if (_state == State::Shoot) {
        Shoot(direction);
    } else if (_state == State::Throw) {
        ThrowProjectile(direction);
    } else {
        ProcessBuildAction(cell, active, true);
        _aids.SetActive(showAids, true);
        _aids.PlaceGrid(Helper::ToV2i(Center()), inRange);
        _aids.PlaceMagnifier(worldPos);
        // The strike is flattened to right or left, though worldPos still carries the real point.
        // A touch straight above or below, where x is 0, goes left.
        if (active && (IsDigging() || _state == State::Attack))
            ProcessAttack({direction.x > 0 ? 1 : -1, 0}, worldPos);
    }
}

void PlayerController::OnRelease()
{
    _holdTime = 0;
    _inBuildingState = false;
    _aids.SetActive(false, true);
    if (PlayerGO* view = GetPlayerGO())
        view->PlayAttackAnimation(_player.ItemInHand().get(), false);
    GetMainInstance().GetSoundController().StopDigPlaying();
}

// A joystick gives no cell: the attack gets the centre plus the direction as its point, and
// DigAlong looks for the cell. A pickaxe or a hammer does both in one call.
void PlayerController::DigJoystick(Vector2 direction)
{
    if (!_player.StatsController().IsAlive() || _state == State::Build)
        return;
    Aim(direction, true);

    if (_state == State::Shoot)
        Shoot(direction);
    else if (_state == State::Throw)
        ThrowProjectile(direction);
    else if (IsDigging() || _state == State::Attack)
        ProcessAttack(direction, Center() + direction);

    if (IsDigging())
        DigAlong(direction);
}

void PlayerController::DigAlong(Vector2 direction)
{
    _aids.SetActive(true, false);
    _aids.PlaceGrid(Helper::ToV2i(Center()), true);

    // The nearest cell that the predicate accepts is worked, so a held direction digs from near to
    // far.
    const auto hit =
        _digHelper.AABBGetNearestHit(World(), GetSurroundingController(), Constants::DIG_RADIUS,
                                     {Center(), Math::Normalized(direction)}, DigHelper::DestroyByJoystickPredicate);
    if (hit) {
        // The hit is measured again from cell to cell; if InRange refuses it, the call goes
        // through with the action disabled.
        ProcessBuildAction(hit->position, InRange(hit->position, Constants::DIG_RADIUS), true);
    } else {
        // With no target left, the sound and the cursor of the last cell would otherwise linger.
        GetMainInstance().GetSoundController().StopDigPlaying();
        _aids.HideCursor();
    }
}

// Turns the body and the arms to the direction, and starts or stops the held item's clip. A throw has its own.
void PlayerController::Aim(Vector2 direction, bool animate)
{
    PlayerGO* view = GetPlayerGO();
    if (!view)
        return;
    // Without ammunition the clip is stopped and the arms go to 0, yet the body still turns.
    const bool canAttack = CanAttack();
    view->PlayAttackAnimation(_player.ItemInHand().get(), animate && canAttack && _state != State::Throw);
    // This turns the view alone. _faceDirection stays, so FaceDirection() tells the last walk and
    // not the last aim.
    view->SetFaceDirection(direction.x);
    view->RotateArms(canAttack ? Elevation(direction) : 0);
}

bool PlayerController::CheckNPC(Vector2i cell)
{
    // A distance of exactly USE_RADIUS still reaches, unlike in InRange, which wants less than its
    // radius.
    if (Vector2i::Distance(Helper::ToV2i(Center()), cell) > Constants::USE_RADIUS)
        return false;

    // The villager's bounds are compared with the tapped cell, so a tap need not hit the cell they
    // stand in. The first match takes the tap.
    const Bounds tapped{cell.ToVector2(), {1, 1}};
    for (ILivingCreature* npc : World().GetNearbyEntities(_player.OccupiedChunk(), {EntityBehavior::NPC})) {
        if (npc->GetBounds().Intersects(tapped)) {
            NpcTapped.Raise(*npc);
            return true;
        }
    }
    return false;
}

// A pickaxe digs a door or a chest out instead of opening it.
bool PlayerController::UseTile(Vector2i cell)
{
    if (_state == State::Dig || !InRange(cell, Constants::USE_RADIUS))
        return false;
    const TileData tile = World().GetTileData(cell);
    // The tile's settings decide whether it had a use; true ends the tap, and OnClicked leaves the
    // held item alone.
    return tile.GetTileSettings().Use(_player, cell, tile, GetMainInstance());
}

void PlayerController::UpdateCursor(Vector2i cell, const TileData& tile)
{
    // A cell that holds nothing but liquid counts as empty here and gets no cursor.
    const bool hasContent = tile.tileId != ItemId::Air || tile.wallId != ItemId::Air;
    if (WorksOnCells() && hasContent && InRange(cell, Constants::DIG_RADIUS))
        _aids.ShowCursor(cell);
    else
        _aids.HideCursor();
}

bool PlayerController::InRange(Vector2i cell, float radius) const
{
    // Squares are compared, which spares a root: with a radius of 4, an offset of (3, 2) gives 13
    // < 16 and is reached, while (4, 0) gives 16 and is not. The liquid layer skips the distance
    // but not the borders of the world.
    return cell >= Vector2i::Zero && cell < World().Size() &&
           (_chunkletLayer == ChunkletLayer::Liquid ||
            Vector2i::SqrDistance(Helper::ToV2i(Center()), cell) < radius * radius);
}

// The cast is unchecked and relies on the loaded view being a PlayerGO; null passes through. It
// cannot move to the header, where the class is merely declared.
PlayerGO* PlayerController::GetPlayerGO() const
{
    return static_cast<PlayerGO*>(GetEntityGO());
}

Vector2 PlayerController::Center() const
{
    return _player.GetBounds().center;
}

// Falls back to the centre, so that callers get a usable point with no view loaded.
Vector2 PlayerController::HandPosition() const
{
    const PlayerGO* view = GetPlayerGO();
    return view ? view->ItemInHandPosition() : Center();
}

IWorld& PlayerController::World() const
{
    return GetMainInstance().GetWorld();
}

} // namespace Quorvale
