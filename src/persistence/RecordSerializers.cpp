/*
 * Turns single world records into bytes and back, field by field. Each Deserialize reads in the
 * order in which its Serialize wrote, since the bytes name no field: a changed order or width on
 * one side shifts what follows. Chests, doors and campfires share the 11 bytes of WriteTileEntity
 * and add their own after them; chests and drops nest whole item records.
 */
#include "persistence/RecordSerializers.h"

#include "world/records/ChunkRecord.h"

namespace Quorvale {
namespace {

template <class Record>
void WriteTileEntity(ByteWriter& writer, const Record& record)
{
    writer.Version();
    writer.Id(record.itemId);
    writer.Cell(record.worldPos);
}

// Fills the shared fields and leaves the others at their defaults for the caller to set. The
// braces evaluate left to right, so the id is read before the cell, as it was written.
template <class Record>
Record ReadTileEntity(ByteReader& reader)
{
    reader.Skip(1);
    return {.itemId = reader.Id<ItemId>(), .worldPos = reader.Cell()};
}

void WritePosition(ByteWriter& writer, Vector2 position)
{
    writer.Float(position.x);
    writer.Float(position.y);
}

Vector2 ReadPosition(ByteReader& reader)
{
    const float x = reader.Float();
    return {x, reader.Float()};
}

} // namespace

void ItemSerializer::Serialize(ByteWriter& writer, const ItemRecord& item)
{
    writer.Version();
    writer.Id(item.itemId);
    writer.Int32(item.stackCount);
    // backpackId gets one byte, so it comes back unchanged from 0 to 255.
    writer.Byte(static_cast<std::uint8_t>(item.backpackId));
}

ItemRecord ItemSerializer::Deserialize(ByteReader& reader)
{
    reader.Skip(1);
    return {.itemId = reader.Id<ItemId>(), .stackCount = reader.Int32(), .backpackId = reader.Byte()};
}

void ChestSerializer::Serialize(ByteWriter& writer, const ChestRecord& chest)
{
    WriteTileEntity(writer, chest);
    // One byte holds the count, so 255 items is the most a record can carry. A chest with 3 items
    // takes 12 + 3 * 8 = 36 bytes.
    writer.Byte(static_cast<std::uint8_t>(chest.items.size()));
    for (const ItemRecord& item : chest.items)
        ItemSerializer::Serialize(writer, item);
}

ChestRecord ChestSerializer::Deserialize(ByteReader& reader)
{
    auto chest = ReadTileEntity<ChestRecord>(reader);
    chest.items.resize(reader.Byte());
    for (ItemRecord& item : chest.items)
        item = ItemSerializer::Deserialize(reader);
    return chest;
}

void DoorSerializer::Serialize(ByteWriter& writer, const DoorRecord& door)
{
    WriteTileEntity(writer, door);
    writer.Bool(door.isOpen);
}

DoorRecord DoorSerializer::Deserialize(ByteReader& reader)
{
    auto door = ReadTileEntity<DoorRecord>(reader);
    door.isOpen = reader.Byte() != 0;
    return door;
}

void CampfireSerializer::Serialize(ByteWriter& writer, const CampfireRecord& campfire)
{
    WriteTileEntity(writer, campfire);
    writer.Bool(campfire.isBurning);
}

CampfireRecord CampfireSerializer::Deserialize(ByteReader& reader)
{
    auto campfire = ReadTileEntity<CampfireRecord>(reader);
    campfire.isBurning = reader.Flag();
    return campfire;
}

void DropSerializer::Serialize(ByteWriter& writer, const DropRecord& drop)
{
    writer.Version();
    ItemSerializer::Serialize(writer, drop.item);
    WritePosition(writer, drop.position);
}

DropRecord DropSerializer::Deserialize(ByteReader& reader)
{
    reader.Skip(1);
    // The file has the item first, DropRecord the position. Inside the braces the position would
    // be read first and take the item's bytes, so the item goes into a local before them.
    const ItemRecord item = ItemSerializer::Deserialize(reader);
    return {ReadPosition(reader), item};
}

void LivingCreatureSerializer::Serialize(ByteWriter& writer, const LivingCreatureData& creature)
{
    writer.Version();
    writer.Id(creature.entityId);
    WritePosition(writer, creature.position);
    writer.Float(creature.health);
    writer.Float(creature.maxHealth);
}

LivingCreatureData LivingCreatureSerializer::Deserialize(ByteReader& reader)
{
    reader.Skip(1);
    LivingCreatureData creature;
    creature.entityId = reader.Id<EntityId>();
    creature.position = ReadPosition(reader);
    creature.health = reader.Float();
    creature.maxHealth = reader.Float();
    return creature;
}

} // namespace Quorvale
