/*
 * Readies the stage for tests of the inventory: the player stands in column 0 with an empty
 * backpack, and helpers fill slots, read them back and work the window by touch. Slots are
 * compared as pairs of item and count, in which an empty slot reads as Nothing. The touch helpers
 * find a cell through the grid controller and hand its place to Hands, so the window has to be
 * open first.
 */
#pragma once

#include "catalogue/ItemSet.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "items/tile_entities/TileEntityManager.h"
#include "support/Hands.h"
#include "support/StageTest.h"
#include "ui/GameUI.h"
#include "ui/inventory/InventoryGridController.h"
#include "ui/inventory/InventoryGroupWindow.h"
#include "ui/slots/SelectedItemViewer.h"

namespace Quorvale::Testing {

// The stage, with the player in the middle of it and nothing in the backpack.
class InventoryTest : public StageTest {
protected:
    using Stack = std::pair<ItemId, int>;
    static constexpr Stack Nothing{ItemId::Air, 0};

    InventoryTest()
    {
        StandAt(0);
        EmptyPack();
    }

    static int Most(ItemId id) { return ItemSet::GetItem(id)->MaxStackCount(); }

    static void Give(int slot, ItemId id, int count, IBackpack& to = Pack())
    {
        to.AddItem(ItemSet::GetItem(id), count, OriginOfItem::Generated, slot);
    }

    static void FillUp(IBackpack& container = Pack())
    {
        for (int slot = 0; slot < container.Size(); ++slot) {
            // Slots in use are left as they are, so a test can put its own stacks in first and
            // fill the rest afterwards.
            if (In(slot, container) == Nothing)
                Give(slot, ItemId::Mud, Most(ItemId::Mud), container);
        }
    }

    static Stack In(int slot, const IBackpack& container = Pack())
    {
        // The slot has to lie from 0 to Size() - 1.
        const ItemPtr& item = container.Items()[static_cast<std::size_t>(slot)];
        return item ? Stack(item->GetItemId(), item->StackCount()) : Nothing;
    }

    static std::shared_ptr<Chest> BuildChest(int x)
    {
        // An EXPECT, because GoogleTest's ASSERT macros cannot be used in a function that returns
        // a value.
        EXPECT_TRUE(Build(x, 0, ItemId::Chest_forest_1));
        return GetMain().GetTileEntityManager().GetChest(At(x, 0), ItemId::Chest_forest_1);
    }

    static std::span<SelectedItemViewer* const> Cells()
    {
        return GameUI::Instance()->InventoryWindow().GridController().ItemsViewers();
    }

    Vector2 CellPlace(int index)
    {
        // The layout may still be due after a change, so a frame runs before the place is read.
        RunFrames(1);
        return Engine::Ui::RectTransform::Of(Cells()[static_cast<std::size_t>(index)]->GetGameObject())
            .ScreenRect()
            .Center();
    }

    void TapCell(int index) { Hands::Tap(CellPlace(index)); }
    void DragCell(int from, int to) { Hands::Drag(CellPlace(from), CellPlace(to)); }
    static void Open() { Hands::Tap("BackpackButton(Clone)"); }
    static void Close() { Hands::Tap("InventoryWindow/ADS container/CloseButton"); }

    static std::string TextOf(std::string_view path)
    {
        return Engine::Ui::Find<Engine::Ui::Text>(GameUI::Instance()->GetGameObject(), path).GetText();
    }
};

} // namespace Quorvale::Testing
