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
#include <cstddef>
#include <cstring>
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

bool IsKnown(const TileData& tile)
{
    return tile.liquidType <= LiquidType::Lava && tile.brickStyle <= BrickStyle::SlopeBottomLeft;
}

LightData LightOf(const std::uint8_t* record)
{
    return std::bit_cast<LightData>(
        static_cast<std::uint16_t>(record[TileSerializer::Size + 1] | record[TileSerializer::Size] << 8));
}

// False when a liquid or a shape is not one we know; the cells are written all the same.
bool ReadCellsOneByOne(const std::uint8_t* records, TileData* tiles, LightData* light, int count)
{
    bool known = true;
    for (int i = 0; i < count; ++i, records += CellSize) {
        TileSerializer::DeserializeInto(records, tiles[i]);
        light[i] = LightOf(records);
        known &= IsKnown(tiles[i]);
    }
    return known;
}

#if defined(__x86_64__)
// SSE2, which every x86-64 has, cannot shuffle bytes; SSSE3, which nearly all since 2008 have, can.
#define QUORVALE_BYTE_SHUFFLE [[gnu::target("ssse3")]]
bool CanShuffleBytes()
{
    static const bool can = __builtin_cpu_supports("ssse3");
    return can;
}
#elif defined(__wasm_simd128__) || defined(__ARM_NEON)
#define QUORVALE_BYTE_SHUFFLE
constexpr bool CanShuffleBytes()
{
    return true;
}
#endif

#ifdef QUORVALE_BYTE_SHUFFLE
using Lanes = std::uint8_t __attribute__((vector_size(16)));

// A cell in one shuffle of its record: sixteen bytes in, the first two of the next record among them, and sixteen out,
// over the first four of the next cell, which is written after. The depth is worked out rather than moved, so it
// goes in by itself.
QUORVALE_BYTE_SHUFFLE bool ShuffleCells(const std::uint8_t* records, TileData* tiles, LightData* light, int count)
{
    auto* cells = reinterpret_cast<std::byte*>(tiles);
    Lanes largest{};
    for (int i = 0; i < count; ++i, records += CellSize, cells += sizeof(TileData)) {
        Lanes record;
        std::memcpy(&record, records, sizeof record);
        // The ids, the decor, the shape, the liquid, the facing and the player's bits; the rest is written after.
        const Lanes cell = __builtin_shufflevector(record, record, 2, 1, 5, 4, 3, 6, 10, 8, 9, 11, 7, 7, 0, 0, 0, 0);
        std::memcpy(cells, &cell, sizeof cell);
        TileSerializer::StoreDepth(records, tiles[i]);
        light[i] = LightOf(records);
        largest = largest > cell ? largest : cell;
    }
    return largest[offsetof(TileData, liquidType)] <= static_cast<std::uint8_t>(LiquidType::Lava) &&
           largest[offsetof(TileData, brickStyle)] <= static_cast<std::uint8_t>(BrickStyle::SlopeBottomLeft);
}
#endif

bool ReadCells(const std::uint8_t* records, TileData* tiles, LightData* light)
{
#ifdef QUORVALE_BYTE_SHUFFLE
    if (CanShuffleBytes()) {
        // The last by itself, since its shuffle would read past the records and write past the cells.
        constexpr int Last = Cells - 1;
        const bool known = ShuffleCells(records, tiles, light, Last);
        return ReadCellsOneByOne(records + Last * CellSize, tiles + Last, light + Last, 1) && known;
    }
#endif
    return ReadCellsOneByOne(records, tiles, light, Cells);
}

void ReadChunklet(ByteReader& reader, ChunkRecord& chunk, int chunklet)
{
    const std::span tiles = std::span(chunk.tiles).subspan(chunklet * Cells, Cells);
    const std::span light = std::span(chunk.light).subspan(chunklet * Cells, Cells);
    auto& biomeTiles = chunk.biomeTiles[chunklet];
    const bool empty = reader.Byte() == 0;
    reader.Skip(1); // the index: records count in file order
    if (empty) {
        std::ranges::fill(tiles, TileData{});
        std::ranges::fill(light, LightData::Undefined);
        biomeTiles.clear();
        return;
    }

    if (!ReadCells(reader.Take(Cells * CellSize).data(), tiles.data(), light.data())) {
        const auto unknown = std::ranges::find_if_not(tiles, IsKnown) - tiles.begin();
        throw DamagedSaveError(fmt::format("cell {} has an unknown liquid or shape", chunklet * Cells + unknown));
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
