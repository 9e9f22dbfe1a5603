/*
 * Carries what a chunk holds besides cells and light between the running game and its record:
 * chests, doors, campfires, creatures and drops. Save gathers the first three from the tile entity
 * manager by the chunk's position, and the rest from the chunk's own lists. Load goes the other
 * way through the managers and never touches a chunk itself. Entries too far outside the world are
 * left out on loading.
 */
#include "world/chunks/ChunkContents.h"

#include "catalogue/Item.h"
#include "core/Constants.h"
#include "core/IMainInstance.h"
#include "creatures/spawning/ISpawnManager.h"
#include "engine/base/Log.h"
#include "entities/ILivingCreature.h"
#include "items/drops/Drop.h"
#include "items/drops/IDropManager.h"
#include "items/tile_entities/ChestLoot.h"
#include "items/tile_entities/TileEntityManager.h"
#include "world/IChunk.h"
#include "world/records/ChunkRecord.h"

#include <algorithm>

namespace Quorvale::ChunkContents {
namespace {

ChestRecord RecordOf(const Chest& chest)
{
    ChestRecord record{.itemId = chest.GetItemId(), .worldPos = chest.WorldPos(), .items = {}};
    // Empty slots are skipped, so an item's place in the list says nothing of its slot; Fill goes
    // by backpackId instead.
    for (const ItemPtr& item : chest.Items()) {
        if (item)
            record.items.push_back(ItemRecord::Of(*item));
    }
    return record;
}

LivingCreatureData RecordOf(const ILivingCreature& creature)
{
    const LivingCreatureData& data = creature.GetLivingCreatureData();
    LivingCreatureData record(creature.GetEntityId(), data.health, data.maxHealth);
    record.position = creature.TrPosition();
    return record;
}

// Stacks whose slot does not exist or is taken get the free ones, once the others are in place.
void Fill(Chest& chest, const std::vector<ItemRecord>& records)
{
    // If two records both name slot 3, the first gets it and the second waits here. Placed at
    // once, it might take a slot that a later record names.
    std::vector<ItemPtr> displaced;
    for (const ItemRecord& record : records) {
        const ItemPtr item = record.ToItem();
        if (!item)
            continue;
        // The range is tested before the slot is read, so a negative or too large number never
        // serves as an index.
        if (record.backpackId >= 0 && record.backpackId < chest.Size() && !chest.Items()[record.backpackId])
            chest.AddItem(item, item->StackCount(), OriginOfItem::Chest, record.backpackId);
        else
            displaced.push_back(item);
    }
    for (const ItemPtr& item : displaced) {
        // The slots are read anew for each stack, because the one before has just taken a place.
        // When none is free, the stack is left out.
        const auto slots = chest.Items();
        if (const auto free = std::ranges::find(slots, nullptr); free != slots.end())
            chest.AddItem(item, item->StackCount(), OriginOfItem::Chest, static_cast<int>(free - slots.begin()));
    }
}

std::shared_ptr<Chest> MakeChest(const ChestRecord& record, bool addLoot)
{
    auto chest = std::make_shared<Chest>(record.worldPos, record.itemId);
    Fill(*chest, record.items);
    // Loot comes after the saved items, so it cannot take their slots. The chest's row decides
    // which layer the roll is for.
    if (addLoot) {
        for (const ItemPtr& item : ChestLoot::Roll(LayerOfRow(record.worldPos.y)))
            chest->AddItem(item, item->StackCount(), OriginOfItem::Generated);
    }
    return chest;
}

// Something thrown may be a little beyond the world's edge; anything further is damage, and is left out.
template <class Record, class Place>
std::vector<Record> InTheWorld(std::vector<Record> records, Place place)
{
    const auto lost = std::erase_if(records, [place](const Record& record) {
        constexpr int Margin = 1000;
        const auto [x, y] = std::pair((record.*place).x, (record.*place).y);
        // Written as a negation so that a position that is not a number is removed too, since
        // every comparison with NaN is false. The margin itself is outside: x = -1000 goes, x =
        // -999 stays.
        return !(x > -Margin && x < Constants::SmallWorld.x + Margin && y > -Margin &&
                 y < Constants::SmallWorld.y + Margin);
    });
    if (lost > 0)
        Log::Error("Left out of a chunk, for lying outside the world: {}", lost);
    return records;
}

} // namespace

// Entries are appended and nothing is cleared, so the record's lists must be empty beforehand or
// their contents would be doubled.
void Save(IMainInstance& mainInstance, const IChunk& chunk, ChunkRecord& record)
{
    for (const TileEntityPtr& entity :
         mainInstance.GetTileEntityManager().GetTileEntitiesByChunkPos(chunk.WorldPos())) {
        if (const auto* chest = dynamic_cast<const Chest*>(entity.get()))
            record.chests.push_back(RecordOf(*chest));
        else if (const auto* door = dynamic_cast<const Door*>(entity.get()))
            record.doors.push_back({door->GetItemId(), door->WorldPos(), !door->IsClosed()});
        else if (const auto* campfire = dynamic_cast<const Campfire*>(entity.get()))
            record.campfires.push_back({campfire->GetItemId(), campfire->WorldPos(), campfire->IsBurning()});
    }
    for (const Drop* drop : chunk.Items()) {
        // A drop without an item cannot be restored, so only its number is kept.
        if (drop->GetItem())
            record.drops.push_back({drop->TrPosition(), ItemRecord::Of(*drop->GetItem())});
        else
            ++record.itemlessDrops;
    }
    // Players are in a list of their own and so do not get into the record here.
    for (const ILivingCreature* creature : chunk.Entities()) {
        if (creature->Serialize())
            record.creatures.push_back(RecordOf(*creature));
    }
}

void Load(IMainInstance& mainInstance, const ChunkRecord& record)
{
    TileEntityManager& tileEntities = mainInstance.GetTileEntityManager();
    for (const ChestRecord& chest : InTheWorld(record.chests, &ChestRecord::worldPos))
        tileEntities.RegisterTileEntity(MakeChest(chest, record.fillChests));
    // The record says whether the door is open, whereas Door takes whether it is closed, hence the
    // negation here and in Save.
    for (const DoorRecord& door : InTheWorld(record.doors, &DoorRecord::worldPos))
        tileEntities.RegisterTileEntity(std::make_shared<Door>(door.worldPos, door.itemId, !door.isOpen));
    for (const CampfireRecord& campfire : InTheWorld(record.campfires, &CampfireRecord::worldPos))
        tileEntities.RegisterTileEntity(std::make_shared<Campfire>(campfire.worldPos, campfire.isBurning));

    for (const LivingCreatureData& creature : InTheWorld(record.creatures, &EntityData::position))
        Log::Guard("spawning a saved creature", [&] { mainInstance.GetSpawnManager().SpawnFromSave(creature); });
    for (const DropRecord& drop : InTheWorld(record.drops, &DropRecord::position)) {
        // A record that yields no item is passed over.
        if (ItemPtr item = drop.item.ToItem())
            mainInstance.GetDropManager().Drop(std::move(item), drop.position, false, false);
    }
}

} // namespace Quorvale::ChunkContents
