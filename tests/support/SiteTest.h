/*
 * Lets tests count cells from an origin above the spawn point: At adds the origin to an offset,
 * and PlaceOf takes it off an entity's position. Offsets and world cells share one type, so an
 * offset must go through At exactly once; Put and CellAt already do that.
 */
#pragma once

#include "catalogue/Item.h"
#include "entities/LivingCreatureController.h"
#include "items/IBackpack.h"
#include "items/drops/Drop.h"
#include "items/drops/DropManager.h"
#include "support/GameTest.h"

namespace Quorvale::Testing {

// The game, with cells counted from an origin that lies this many rows above the spawn point.
template <int Rise>
class SiteTest : public GameTest {
protected:
    // With a Rise of 40, At(3, 0) is the spawn point plus (3, 40).
    static constexpr Vector2i Origin = Spawn + Vector2i(0, Rise);

    using GameTest::GameTest;

    static Vector2i At(Vector2i offset) { return Origin + offset; }
    static Vector2i At(int x, int y) { return At({x, y}); }
    static Vector2 PlaceOf(const IEntity& entity) { return entity.TrPosition() - Origin.ToVector2(); }
    static TileData CellAt(int x, int y) { return GetWorld().GetTileData(At(x, y)); }
    static void Put(Vector2i min, Vector2i max, ItemId id) { Fill(At(min), At(max), id); }
    // Both corners belong to the filled area, so equal corners make one cell.
    static void Put(int x, int y, ItemId id) { Put({x, y}, {x, y}, id); }

    // Sets the player down there, without a teleport, and lets it come to rest.
    void PutPlayerAt(Vector2i offset)
    {
        // The position is written directly, so the blocks around the player are updated by hand
        // before any time passes.
        IPlayer& player = GetPlayer();
        player.SetTrPosition(At(offset).ToVector2());
        player.GetLivingCreatureController().GetSurroundingController().UpdateBlocks(player.TrPosition(), true, true);
        RunSeconds(0.3f);
    }

    static IBackpack& Pack() { return *GetPlayer().GetBackpack(); }

    static void EmptyPack()
    {
        for (const ItemPtr& item : Pack().Items())
            Pack().RemoveItem(item, item ? item->StackCount() : 0, true);
    }

    static int OnTheGround(ItemId id)
    {
        // Adds up stacks, not drops: a drop of 2 and one of 1 make 3.
        int count = 0;
        for (const Drop* drop : GetMain().GetDropManager().Items())
            count += drop->GetItem()->GetItemId() == id ? drop->GetItem()->StackCount() : 0;
        return count;
    }
};

} // namespace Quorvale::Testing
