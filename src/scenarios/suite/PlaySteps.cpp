/*
 * Wraps the game's controllers, backpack and world in short steps, from which the longer routines
 * further down are put together. Dig and Build hand their result back for the caller to check,
 * while the steps made of them, such as DigPit and Pour, check it themselves. Cells are counted
 * from the player's position at the moment of the call, so several steps have to be called from
 * the same spot to fit together.
 */
#include "scenarios/suite/PlaySteps.h"

#include "catalogue/Item.h"
#include "creatures/spawning/ISpawnManager.h"
#include "items/drops/Drop.h"
#include "items/drops/DropManager.h"
#include "player/Player.h"

namespace Quorvale::Tests {
namespace {

// The inventory window has to be open already, and the item in it. PlatinumHelmet, for one, is
// looked for as ShopItem_PlatinumHelmet.
void EquipFromGrid(ItemId id)
{
    SelectItemInInventory(fmt::format("ShopItem_{}", EnumName(id)));
    EquipItem();
}

} // namespace

PlayerController& Controller()
{
    return GetPlayer().GetPlayerController();
}

PlayerStatsController& Stats()
{
    return GetPlayer().GetPlayerStatsController();
}

Player& PlayerModel()
{
    // A cast to a reference throws std::bad_cast if the player is of another class, so there is no
    // null to test for.
    return dynamic_cast<Player&>(GetPlayer());
}

bool HasFullHealth()
{
    return Stats().Health() == Stats().MaxHealth();
}

int Count(ItemId id)
{
    return GetPlayer().GetBackpack()->GetItemCount(id);
}

Vector2i Here()
{
    return GetPlayer().CurrentPosWorld();
}

// The result is a fixed cell and does not follow the player: keep it in a constant if it is needed
// after a walk.
Vector2i Near(int dx, int dy)
{
    return Here() + Vector2i(dx, dy);
}

TileData CellAt(Vector2i cell)
{
    return GetWorld().GetTileData(cell);
}

ItemId TileAt(Vector2i cell)
{
    return CellAt(cell).tileId;
}

std::vector<ILivingCreature*> Nearby(std::initializer_list<EntityBehavior> behaviors)
{
    return GetWorld().GetNearbyEntities(GetPlayer().OccupiedChunk(), behaviors);
}

int CountMobs(std::initializer_list<EntityBehavior> behaviors)
{
    const int count = static_cast<int>(Nearby(behaviors).size());
    Log::Info("mobs: {}", count);
    return count;
}

ILivingCreature* FindNearby(EntityBehavior behavior, EntityId id)
{
    for (ILivingCreature* creature : Nearby({behavior})) {
        if (creature->GetEntityId() == id)
            return creature;
    }
    return nullptr;
}

std::vector<ItemId> DroppedItems()
{
    std::vector<ItemId> items;
    for (const Drop* drop : GetMain().GetDropManager().Items())
        items.push_back(drop->GetItem()->GetItemId());
    return items;
}

bool Dig(Vector2i cell, float holdTime)
{
    return Controller().Destroy(cell, holdTime, true);
}

bool Build(Vector2i cell, MoveDirection facing)
{
    return Controller().Build(cell, facing, true);
}

void DigPit(Vector2i topLeft, int width, int depth, fmt::format_string<int&, int&> failure)
{
    // Rows are subtracted, as y grows upwards: width 2 and depth 4 from (5, -1) dig columns 5 and
    // 6, rows -1 to -4.
    for (int column = 0; column < width; ++column) {
        for (int row = 0; row < depth; ++row)
            Check(Dig(topLeft + Vector2i(column, -row)), fmt::format(failure, column, row));
    }
}

void DigShaft()
{
    DigPit(Near(-3, -1), 2, 5, "Destroy failed_1 {},{}");
}

void DigTunnel(std::optional<int> standing)
{
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 5; ++column) {
            // An empty optional is unequal to every int, so without `standing` all fifteen cells
            // are dug. A `standing` of 2 leaves the cells at x = 1. The offsets continue those of
            // DigShaft, whose columns are -3 and -2, so call both from the same place, before
            // going down.
            if (column != standing)
                Check(Dig(Near(column - 1, row - 5)), fmt::format("Destroy failed_2 {},{}", row, column));
        }
    }
}

Routine Pour(Vector2i cell, int buckets, float pause, std::string failure, MoveDirection facing)
{
    for (int bucket = 0; bucket < buckets; ++bucket) {
        Check(Build(cell, facing), failure + std::to_string(bucket));
        co_await Sleep(pause);
    }
}

Routine MakePool(int bucketSlot)
{
    DigPit(Near(5, -1), 2, 4, "Destroy Failed: {}_{}");
    co_await SelectSlot(bucketSlot);
    // Near is counted again after the wait in SelectSlot, so the player must not have moved since
    // the digging.
    co_await Pour(Near(6, -1), 16, 0.1f, "Build Failed: ");
}

Routine HoldAttack(Vector2i aim, int blows)
{
    Controller().OnHold((Here() + aim).ToVector2());
    for (int blow = 0; blow < blows; ++blow) {
        // The aim is worked out anew for each blow, so it follows a player that gets pushed about.
        Controller().ProcessAttack(Rightwards, (Here() + aim).ToVector2());
        co_await Sleep(0.01f);
    }
    Controller().OnRelease();
}

Routine Walk(Vector2 direction, float seconds)
{
    return PlayerMove(GetPlayer(), direction, seconds);
}

Routine WalkTo(Vector2 direction, Vector2i cell)
{
    return PlayerMove(GetPlayer(), direction, cell);
}

Routine WalkDownShaft()
{
    return WalkTo(Leftwards, Near(-3, -5));
}

LivingCreature& Spawn(EntityId id, Vector2i cell, bool serialize)
{
    LivingCreature* creature = GetMain().GetSpawnManager().SpawnEntity(id, cell, serialize);
    Check(creature != nullptr, fmt::format("No {} was spawned", EnumName(id)));
    return *creature;
}

Routine WaitForHit()
{
    // Has no time limit, and returns at once if the player is already hurt.
    while (HasFullHealth())
        co_await Sleep(1);
}

Routine Equip(ItemId id)
{
    co_await OpenInventory();
    EquipFromGrid(id);
    CloseInventory();
}

Routine WearPlatinumArmor()
{
    static constexpr ItemId Pieces[] = {ItemId::PlatinumHelmet, ItemId::PlatinumChestplate, ItemId::PlatinumBoots};
    for (const ItemId piece : Pieces)
        Give(piece);
    // All three pieces are in the backpack before the window opens, so one opening serves for them
    // all.
    co_await OpenInventory();
    for (const ItemId piece : Pieces)
        EquipFromGrid(piece);
    CloseInventory();
    Check(Stats().Defence() > 0, "Wrong Armor");
    Log::Info("Armor: {}", Stats().Defence());
}

Routine ArmForSlimes()
{
    // The sword must be the first thing given after CreateWorld, since it is taken in hand from
    // FirstGift. The ring goes on through the inventory, and the attack is read with both in use.
    Give(ItemId::PlatinumBroadsword);
    Give(ItemId::AttackRingLegendary);
    co_await Equip(ItemId::AttackRingLegendary);
    co_await SelectSlot(FirstGift);
    Log::Info("Attack: {}", Stats().Attack());
    Check(Stats().Attack() == 22, "Wrong Attack");
    co_await Sleep(1);
}

Routine Finish(float wait)
{
    co_await Sleep(wait);
    co_await ExitWorld();
}

} // namespace Quorvale::Tests
