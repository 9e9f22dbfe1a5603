#pragma once

#include "core/IMainInstance.h"
#include "engine/base/Log.h"
#include "items/IBackpack.h"
#include "player/IPlayer.h"
#include "player/PlayerController.h"
#include "player/PlayerStatsController.h"
#include "scenarios/suite/SharedSteps.h"
#include "world/IWorld.h"

// What scenarios do and look at inside a world. Each step looks the player up anew, so all survive a re-entry.
namespace Quorvale {

class Drop;
class LivingCreature;
class Player;

namespace Tests {

// The hotbar that CreateWorld leaves, and where the first two kinds of item given after it land.
enum Slot { PickaxeSlot, SwordSlot, HammerSlot, BowSlot, FirstGift, SecondGift };

inline constexpr Vector2 Leftwards{-1, 0};
inline constexpr Vector2 Rightwards{1, 0};
inline constexpr Vector2 Upwards{0, 1};

// Seconds: longer than any digging takes.
inline constexpr float LongHold = 240;

// --- Looking

PlayerController& Controller();
PlayerStatsController& Stats();
// For the developers' switches.
Player& PlayerModel();
bool HasFullHealth();
int Count(ItemId id);

// The player's cell, and one counted from it.
Vector2i Here();
Vector2i Near(int dx, int dy);
TileData CellAt(Vector2i cell);
ItemId TileAt(Vector2i cell);

// In the player's chunk and its two neighbours.
std::vector<ILivingCreature*> Nearby(std::initializer_list<EntityBehavior> behaviors);
// The same as a number, which is logged.
int CountMobs(std::initializer_list<EntityBehavior> behaviors = {EntityBehavior::Hostile, EntityBehavior::Boss});
// Null when there is none.
ILivingCreature* FindNearby(EntityBehavior behavior, EntityId id);
std::vector<ItemId> DroppedItems();

// --- Working with the item in hand

bool Dig(Vector2i cell, float holdTime = LongHold);
bool Build(Vector2i cell, MoveDirection facing = MoveDirection::Right);
// Digs downwards, column by column. A failure's message is given the column and the depth.
void DigPit(Vector2i topLeft, int width, int depth, fmt::format_string<int&, int&> failure);
// Two wide and five deep, left of the player.
void DigShaft();
// Three high, rightwards from the foot of the shaft; the column `standing`, counted from the shaft, is left.
void DigTunnel(std::optional<int> standing = {});
// A failure's message ends in the number of the bucket.
Routine Pour(Vector2i cell, int buckets, float pause, std::string failure, MoveDirection facing = MoveDirection::Right);
// Digs a pool at 5 and 6 cells to the right, four deep, and fills it with the buckets of that slot.
Routine MakePool(int bucketSlot);
// Keeps attacking to the right, at a point counted from the player's cell.
Routine HoldAttack(Vector2i aim, int blows);

// --- Moving

Routine Walk(Vector2 direction, float seconds);
Routine WalkTo(Vector2 direction, Vector2i cell);
Routine WalkDownShaft();

// --- The rest

// Not saved with its chunk unless asked.
LivingCreature& Spawn(EntityId id, Vector2i cell, bool serialize = false);
// Looks once a second.
Routine WaitForHit();
// Through the inventory, which is closed again.
Routine Equip(ItemId id);
Routine WearPlatinumArmor();
// Leaves the player holding a broadsword and wearing a ring, for an attack of 22.
Routine ArmForSlimes();
// Waits, leaves the world and clears the saves.
Routine Finish(float wait = 1);

} // namespace Tests
} // namespace Quorvale
