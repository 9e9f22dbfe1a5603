#include "persistence/ChunkSerializer.h"

#include "engine/files/Files.h"
#include "engine/files/Gzip.h"
#include "persistence/DoubleBuffer.h"
#include "persistence/PathHelper.h"
#include "persistence/RecordSerializers.h"
#include "persistence/SaveError.h"
#include "persistence/TileSerializer.h"
#include "world/records/ChunkRecord.h"

#include <fmt/core.h>

#include <algorithm>
#include <bit>
#include <iterator>

namespace Quorvale::ChunkSerializer {
namespace {

constexpr int HeaderSize = 18;
constexpr int CellSize = TileSerializer::Size + 2;
constexpr int BiomeEntrySize = 4;
constexpr int Cells = ChunkRecord::ChunkletCells;
// Where there are no threads, encoding or decoding a whole chunk at once would hold up a frame.
constexpr int ChunkletsAStep = 8;

bool IsEmpty(const ChunkRecord& chunk, int chunklet)
{
    return std::ranges::none_of(std::span(chunk.tiles).subspan(chunklet * Cells, Cells), &TileData::HasContent);
}

void WriteChunklet(ByteWriter& writer, const ChunkRecord& chunk, int chunklet)
{
    const bool empty = IsEmpty(chunk, chunklet);
    writer.Bool(!empty);
    writer.Byte(static_cast<std::uint8_t>(chunklet));
    if (empty)
        return;

    const TileData* tiles = &chunk.tiles[chunklet * Cells];
    const LightData* light = &chunk.light[chunklet * Cells];
    std::uint8_t* cell = writer.Extend(Cells * CellSize).data();
    for (int i = 0; i < Cells; ++i, cell += CellSize) {
        TileSerializer::Serialize(tiles[i], cell);
        cell[TileSerializer::Size] = light[i].blockLight;
        cell[TileSerializer::Size + 1] = light[i].skyLight;
    }

    writer.Byte(static_cast<std::uint8_t>(chunk.biomeTiles[chunklet].size()));
    for (const BiomeTileCount& entry : chunk.biomeTiles[chunklet]) {
        writer.Id(entry.itemId);
        writer.Int16(entry.count);
    }
}

void ReadChunklet(ByteReader& reader, ChunkRecord& chunk, int chunklet)
{
    TileData* tiles = &chunk.tiles[chunklet * Cells];
    LightData* light = &chunk.light[chunklet * Cells];
    auto& biomeTiles = chunk.biomeTiles[chunklet];
    const bool empty = reader.Byte() == 0;
    reader.Skip(1); // the index: records count in file order
    if (empty) {
        std::fill_n(tiles, Cells, TileData{});
        std::fill_n(light, Cells, LightData::Undefined);
        biomeTiles.clear();
        return;
    }

    const std::uint8_t* cell = reader.Take(Cells * CellSize).data();
    for (int i = 0; i < Cells; ++i, cell += CellSize) {
        TileSerializer::DeserializeInto(cell, tiles[i]);
        if (tiles[i].liquidType > LiquidType::Lava || tiles[i].brickStyle > BrickStyle::SlopeBottomLeft)
            throw DamagedSaveError(fmt::format("cell {} has an unknown liquid or shape", chunklet * Cells + i));
        light[i] = std::bit_cast<LightData>(
            static_cast<std::uint16_t>(cell[TileSerializer::Size + 1] | cell[TileSerializer::Size] << 8));
    }

    biomeTiles.resize(reader.Byte());
    for (BiomeTileCount& entry : biomeTiles)
        entry = {.itemId = reader.Id<ItemId>(), .count = reader.Int16()};
}

// The copy is decoded before it is written, so that a bad template puts nothing into the world. It is the template's
// own bytes: compressing them again would cost more than all the rest of reading the chunk.
Steps LoadChunkFromAssets(int chunkX, int worldId, std::int64_t worldSeed, Utils::SteppedDecoder decode)
{
    const auto source = PathHelper::TemplateFilePath(PathHelper::GetRndBasedOnSeed(worldSeed), ChunkName(chunkX));
    const auto stream = Engine::Files::Read(source);
    if (!stream)
        throw SaveError(fmt::format("Cannot restore a chunk: there is no {}", source.string()));
    co_yield Pause{};
    co_await Utils::DecodeCompressedInSteps(source, *stream, std::move(decode));
    Utils::DoubleBufferSerialization(ChunkPath(chunkX, worldId), *stream);
}

} // namespace

std::string ChunkName(int chunkX)
{
    return fmt::format("c.{}", chunkX);
}

std::filesystem::path ChunkPath(int chunkX, int worldId)
{
    return PathHelper::FilePath(worldId, ChunkName(chunkX));
}

Steps Serialize(std::shared_ptr<const ChunkRecord> record, int worldId)
{
    const ChunkRecord& chunk = *record;
    // Sizes differ a little from chunk to chunk; rounding up lets one pooled buffer serve them all.
    SaveBytes buffer = TakeSaveBuffer(std::bit_ceil(static_cast<std::size_t>(GetBufferSize(chunk))));
    co_await EncodeInSteps(chunk, buffer);
    // A member a step, for the same reason.
    constexpr std::size_t MemberSize = 64 * 1024;
    SaveBytes stream;
    for (std::size_t start = 0; start < buffer.size(); start += MemberSize) {
        co_yield Pause{};
        const SaveView piece = SaveView(buffer).subspan(start, std::min(MemberSize, buffer.size() - start));
        std::ranges::copy(Engine::Gzip::Compress(piece), std::back_inserter(stream));
    }
    ReturnSaveBuffer(std::move(buffer));
    co_yield Pause{};
    Utils::DoubleBufferSerialization(ChunkPath(chunk.x, worldId), stream); // as it is, already compressed
}

Steps Deserialize(int chunkX, int worldId, std::int64_t worldSeed, std::shared_ptr<ChunkRecord> record)
{
    ChunkRecord& chunk = *record;
    const Utils::SteppedDecoder decode = [&chunk](SaveView content) { return DecodeInSteps(content, chunk); };
    bool found = false;
    co_await Utils::ReadOrSetAsideInSteps(ChunkPath(chunkX, worldId), decode, found);
    if (!found)
        co_await LoadChunkFromAssets(chunkX, worldId, worldSeed, decode);
    chunk.x = chunkX;
}

void Encode(const ChunkRecord& chunk, SaveBytes& buffer)
{
    EncodeInSteps(chunk, buffer).RunToEnd();
}

Steps EncodeInSteps(const ChunkRecord& chunk, SaveBytes& buffer)
{
    const int size = GetBufferSize(chunk);
    buffer.clear();
    buffer.reserve(size);

    ByteWriter writer(buffer);
    writer.Version();
    writer.Int32(size);
    writer.Bool(chunk.fillChests);
    writer.Int32(chunk.x);
    writer.Int64(chunk.tick);
    for (int chunklet = 0; chunklet < ChunkRecord::ChunkletCount; ++chunklet) {
        if (chunklet > 0 && chunklet % ChunkletsAStep == 0)
            co_yield Pause{};
        WriteChunklet(writer, chunk, chunklet);
    }
    writer.List(chunk.chests, ChestSerializer::Serialize);
    writer.List(chunk.doors, DoorSerializer::Serialize);
    writer.List(chunk.campfires, CampfireSerializer::Serialize);
    writer.List(chunk.drops, DropSerializer::Serialize);
    writer.List(chunk.creatures, LivingCreatureSerializer::Serialize);
}

void Decode(SaveView content, ChunkRecord& chunk)
{
    DecodeInSteps(content, chunk).RunToEnd();
}

Steps DecodeInSteps(SaveView content, ChunkRecord& chunk)
{
    ByteReader reader(content);
    reader.VersionAndSize();
    chunk.fillChests = reader.Flag();
    chunk.x = reader.Int32();
    chunk.tick = reader.Int64();
    chunk.tiles.resize(ChunkRecord::CellCount);
    chunk.light.resize(ChunkRecord::CellCount);
    for (int chunklet = 0; chunklet < ChunkRecord::ChunkletCount; ++chunklet) {
        if (chunklet > 0 && chunklet % ChunkletsAStep == 0)
            co_yield Pause{};
        ReadChunklet(reader, chunk, chunklet);
    }
    chunk.chests = reader.List(ChestSerializer::Size, ChestSerializer::Deserialize);
    chunk.doors = reader.List(DoorSerializer::Size, DoorSerializer::Deserialize);
    chunk.campfires = reader.List(CampfireSerializer::Size, CampfireSerializer::Deserialize);
    chunk.drops = reader.List(DropSerializer::Size, DropSerializer::Deserialize);
    chunk.itemlessDrops = 0;
    chunk.creatures = reader.List(LivingCreatureSerializer::Size, LivingCreatureSerializer::Deserialize);
}

int GetBufferSize(const ChunkRecord& chunk)
{
    constexpr int ListCounts = 5 * sizeof(std::int32_t);
    std::size_t size = HeaderSize + ListCounts;
    for (int chunklet = 0; chunklet < ChunkRecord::ChunkletCount; ++chunklet) {
        size += 2;
        if (!IsEmpty(chunk, chunklet))
            size += Cells * CellSize + 1 + BiomeEntrySize * chunk.biomeTiles[chunklet].size();
    }
    for (const ChestRecord& chest : chunk.chests)
        size += ChestSerializer::Size + ItemSerializer::Size * chest.items.size();
    size += DoorSerializer::Size * chunk.doors.size() + CampfireSerializer::Size * chunk.campfires.size() +
            DropSerializer::Size * (chunk.drops.size() + chunk.itemlessDrops) +
            LivingCreatureSerializer::Size * chunk.creatures.size();
    return static_cast<int>(size);
}

} // namespace Quorvale::ChunkSerializer
