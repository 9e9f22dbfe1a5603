/*
 * Turns a player record, or the map a player has discovered, into bytes and back, and moves those
 * bytes to and from files. A save goes through Encode or EncodeMap, then the double-buffered
 * write, and then hands the buffer back. A load passes the file's content to Decode or DecodeMap
 * and assigns the result only once decoding has finished. The bytes carry no field names, so reads
 * must follow the order of the writes exactly.
 */
#include "persistence/players/PlayerSerializer.h"

#include "engine/base/Time.h"
#include "persistence/DoubleBuffer.h"
#include "persistence/PathHelper.h"
#include "persistence/RecordSerializers.h"
#include "persistence/SaveError.h"
#include "persistence/players/KillTable.h"

#include <algorithm>
#include <iterator>

namespace Quorvale::PlayerSerializer {
namespace {

constexpr std::string_view FileName = "playerData";
constexpr int ManaVersion = 6;
constexpr int EffectSize = 6;

// The result serves twice in Encode: as the size asked of the buffer and as the size field in the
// file.
std::size_t SizeEstimate(const PlayerData& player, std::size_t inventorySlots)
{
    return 570 + ItemSerializer::Size * inventorySlots + KillTable::EntrySize * player.killedEntities.size() +
           EffectSize * player.effects.size() + sizeof(ItemId) * (player.armorIds.size() + player.accessoryIds.size());
}

void WriteId(ByteWriter& writer, ItemId id)
{
    writer.Id(id);
}

// Places beyond the stored count keep what they held. The count is checked first because taking
// more elements than a span has is undefined.
void ReadWorn(ByteReader& reader, std::span<ItemId> places)
{
    const std::size_t count = reader.Count(sizeof(ItemId));
    if (count > places.size())
        throw DamagedSaveError("more is worn than a player can wear");
    for (ItemId& place : places.first(count))
        place = reader.Id<ItemId>();
}

void WriteEffect(ByteWriter& writer, const EffectRecord& effect)
{
    writer.Id(effect.itemId);
    writer.Int32(effect.duration);
}

EffectRecord ReadEffect(ByteReader& reader)
{
    // Initialisers in braces run from left to right, so the id is read before the duration, as
    // WriteEffect wrote them.
    return {.itemId = reader.Id<ItemId>(), .duration = reader.Int32()};
}

void WriteMapEntries(ByteWriter& writer, std::span<const MapData> entries)
{
    writer.Int16(static_cast<std::int16_t>(entries.size()));
    for (const MapData& entry : entries) {
        writer.Byte(static_cast<std::uint8_t>(entry.pointType));
        writer.Cell(entry.position);
        writer.Bool(entry.needToDraw);
    }
}

std::vector<MapData> ReadMapEntries(ByteReader& reader)
{
    std::vector<MapData> entries(reader.CheckCount(reader.Int16(), MapData::Size));
    // The braces fix the reading order here too: kind, cell, flag. The kind is cast without a
    // range check, which DecodeMap makes up for.
    for (MapData& entry : entries)
        entry = {.pointType = static_cast<MiniMapPointType>(reader.Byte()),
                 .position = reader.Cell(),
                 .needToDraw = reader.Flag()};
    return entries;
}

} // namespace

void Serialize(const PlayerData& player, const std::optional<LiveStats>& live)
{
    // The live values go into a copy, so the caller's record keeps its own stats and time.
    PlayerData saved = player;
    if (live) {
        saved.lastTimePlayed = Engine::Time::LocalTicks();
        saved.health = live->health;
        saved.maxHealth = live->maxHealth;
        saved.mana = live->mana;
        saved.maxMana = live->maxMana;
    }
    const std::size_t inventorySlots = live ? Constants::BackpackSize : player.inventoryItems.size();
    SaveBytes content = Encode(saved, inventorySlots);
    Utils::DoubleBufferSerialization(PathHelper::PlayerDataPath(player.id) / FileName, content);
    ReturnSaveBuffer(std::move(content));
}

bool Deserialize(const std::string& playerId, PlayerData& player)
{
    return Utils::DoubleBufferDeserialization(PathHelper::PlayerFolder(playerId) / FileName, [&](SaveView content) {
        // Decode works on a copy of the record, so an exception halfway through leaves the
        // caller's one as it was.
        player = Decode(content, player);
        player.id = playerId;
    });
}

void SerializeWorldMap(const std::string& playerId, int worldId, const ExploredMapRecord& map)
{
    SaveBytes content = EncodeMap(map);
    Utils::DoubleBufferSerialization(PathHelper::WorldMapPath(playerId, worldId), content);
    ReturnSaveBuffer(std::move(content));
}

std::optional<ExploredMapRecord> DeserializeMap(const std::string& playerId, int worldId)
{
    std::optional<ExploredMapRecord> map;
    // The map stays empty unless DecodeMap returns, because an exception leaves the lambda before
    // the assignment.
    Utils::ReadOrSetAside(PathHelper::WorldMapPath(playerId, worldId),
                          [&](SaveView content) { map = DecodeMap(content); });
    return map;
}

SaveBytes Encode(const PlayerData& player, std::size_t inventorySlots)
{
    // Filtered in a copy, since the record is const. Durations of 5, 0 and -2 leave only the 5 in
    // the file.
    std::vector<EffectRecord> running = player.effects;
    std::erase_if(running, [](const EffectRecord& effect) { return effect.duration <= 0; });

    // Measured on the full effect list. With two expired effects the estimate is 12 bytes higher
    // than the effects written need.
    const std::size_t estimate = SizeEstimate(player, inventorySlots);
    SaveBytes bytes = TakeSaveBuffer(estimate);
    ByteWriter writer(bytes);
    writer.Version();
    writer.Count(estimate);
    writer.Bool(player.isNew);
    writer.String(player.id);
    writer.String(player.name);
    writer.Int64(player.lastTimePlayed);
    writer.Float(player.health);
    writer.Float(player.maxHealth);
    writer.Int32(player.oxygen);
    writer.Int32(player.selectedId);
    writer.List(player.inventoryItems, ItemSerializer::Serialize);
    writer.List(player.armorIds, WriteId);
    writer.List(player.accessoryIds, WriteId);
    KillTable::Serialize(writer, player.killedEntities);
    writer.List(running, WriteEffect);
    // Mana has to stay behind all other fields, because Decode stops before it when the version is
    // below 6.
    writer.Float(player.mana);
    writer.Float(player.maxMana);
    return bytes;
}

PlayerData Decode(SaveView content, PlayerData player)
{
    ByteReader reader(content);
    const int version = reader.VersionAndSize();
    player.isNew = reader.Flag();
    player.id = reader.String();
    player.name = reader.String();
    player.lastTimePlayed = reader.Int64();
    player.health = reader.Float();
    player.maxHealth = reader.Float();
    player.oxygen = reader.Int32();
    player.selectedId = reader.Int32();
    // An empty list in the file doesn't clear the inventory: the items of the given record stay.
    if (auto items = reader.List(ItemSerializer::Size, ItemSerializer::Deserialize); !items.empty())
        player.inventoryItems = std::move(items);
    ReadWorn(reader, player.armorIds);
    ReadWorn(reader, player.accessoryIds);
    player.killedEntities = KillTable::Deserialize(reader);
    player.effects = reader.List(EffectSize, ReadEffect);
    // A file of version 5 leaves both mana values as the given record has them.
    if (version >= ManaVersion) {
        player.mana = reader.Float();
        player.maxMana = reader.Float();
    }
    return player;
}

SaveBytes EncodeMap(const ExploredMapRecord& map)
{
    std::vector<MapData> shown;
    // The member itself is the predicate: a marker is copied when its needToDraw is true.
    std::ranges::copy_if(map.markers, std::back_inserter(shown), &MapData::needToDraw);

    // The hidden markers count too.
    SaveBytes bytes = TakeSaveBuffer(MapData::Size * (map.chunklets.size() + map.markers.size()) + 5);
    ByteWriter writer(bytes);
    // The version byte and two 16-bit counts are the 5 bytes added above. Three chunklets and two
    // markers, one of them hidden, ask for 55 bytes and fill 45.
    writer.Version();
    WriteMapEntries(writer, map.chunklets);
    WriteMapEntries(writer, shown);
    return bytes;
}

ExploredMapRecord DecodeMap(SaveView content)
{
    ByteReader reader(content);
    // The version byte is passed over, as the layout read here doesn't depend on it.
    reader.Skip(1);
    ExploredMapRecord map;
    map.chunklets = ReadMapEntries(reader);
    map.markers = ReadMapEntries(reader);
    // Whatever kind a chunklet has in the file is replaced by None, so only the markers need the
    // check below.
    for (MapData& chunklet : map.chunklets)
        chunklet.pointType = MiniMapPointType::None;
    if (std::ranges::any_of(map.markers,
                            [](const MapData& marker) { return marker.pointType > MiniMapPointType::PotionSeller; }))
        throw DamagedSaveError("a marker is of an unknown kind");
    return map;
}

} // namespace Quorvale::PlayerSerializer
