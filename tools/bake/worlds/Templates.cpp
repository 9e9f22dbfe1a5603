/*
 * Builds the planned worlds and stores each as a folder of files in the game's own save format.
 * For each plan, BakeWorlds builds a Land, which WriteTemplate cuts into chunks as wide as
 * ChunkRecord, encodes, compresses and writes; an overview picture follows. The worlds are made in
 * parallel, each with its own Land and folder. The list of file names is written once at the end,
 * as it is the same for all the folders.
 */
#include "bake/worlds/Templates.h"

#include "bake/worlds/Overview.h"
#include "bake/worlds/WorldBuilder.h"
#include "catalogue/BiomeSet.h"
#include "engine/files/Files.h"
#include "engine/files/Gzip.h"
#include "persistence/ChunkSerializer.h"
#include "persistence/PathHelper.h"
#include "persistence/WorldSerializer.h"

#include <algorithm>
#include <iterator>

namespace Quorvale::Bake {
namespace {

// Land::Width has to be a multiple of this, since CutChunk reads full rows of a chunk up to the
// right edge.
constexpr int ChunkWidth = ChunkRecord::Width;
constexpr std::uint8_t CaveLight = 10;

TileData ToTile(const Cell& cell)
{
    return {
        .tileId = cell.tile,
        .wallId = cell.wall,
        .tileDecorId = cell.decor,
        .brickStyle = cell.shape,
        .liquidType = cell.liquid,
        .faceDirection = cell.facing,
        .depth = cell.IsDry() ? std::uint8_t{0} : TileData::FullDepth,
    };
}

// Only the sources: the game spreads the light when it loads the chunk.
LightData ToLight(const Cell& cell, int y)
{
    // A wall shuts out the light, so the cell is no source, whatever its height.
    if (cell.wall != ItemId::Air)
        return {};
    return {.skyLight = y >= Land::DaylightBottom ? LightData::Full : CaveLight};
}

void CountBiomeTiles(ChunkRecord& chunk)
{
    // Tiles and walls share one table indexed by id, so a cell counts twice. Twice the cells of a
    // chunklet must therefore fit into 16 bits.
    std::vector<std::int16_t> counts(static_cast<int>(ItemId::Void) + 1);
    for (int chunklet = 0; chunklet < ChunkRecord::ChunkletCount; ++chunklet) {
        std::ranges::fill(counts, 0);
        for (const TileData& tile :
             std::span(chunk.tiles).subspan(chunklet * ChunkRecord::ChunkletCells, ChunkRecord::ChunkletCells)) {
            ++counts[static_cast<int>(tile.tileId)];
            ++counts[static_cast<int>(tile.wallId)];
        }
        // The chunk is used again for the next columns and would otherwise collect their counts
        // too.
        chunk.biomeTiles[chunklet].clear();
        for (const ItemId id : BiomeSet::BlocksDefiningBiome)
            chunk.biomeTiles[chunklet].push_back({id, counts[static_cast<int>(id)]});
    }
}

// A record goes with the chunk that holds its worldPos. An object lying across a border is thus
// stored once, not in both chunks.
template <class Record>
std::vector<Record> RecordsIn(const std::vector<Record>& records, Columns columns)
{
    std::vector<Record> found;
    std::ranges::copy_if(records, std::back_inserter(found),
                         [&](const Record& record) { return columns.Contains(record.worldPos.x); });
    return found;
}

void CutChunk(const Land& land, int left, ChunkRecord& chunk)
{
    chunk.x = left;
    chunk.fillChests = true;
    for (int y = 0; y < Land::Height; ++y) {
        // Cells of a row lie next to each other in memory, so one pointer serves the whole width.
        const Cell* row = &land.At(left, y);
        for (int x = 0; x < ChunkWidth; ++x) {
            chunk.tiles[x + ChunkWidth * y] = ToTile(row[x]);
            chunk.light[x + ChunkWidth * y] = ToLight(row[x], y);
        }
    }
    CountBiomeTiles(chunk);
    const Columns columns{left, left + ChunkWidth - 1};
    chunk.chests = RecordsIn(land.chests, columns);
    chunk.doors = RecordsIn(land.doors, columns);
    chunk.campfires = RecordsIn(land.campfires, columns);
}

void WriteTemplate(const Land& land, const Path& folder)
{
    Engine::Files::Write(folder / WorldSerializer::FileName, WorldSerializer::Encode(land.record, 0, 0));
    // Reused for all chunks of the world to spare allocations, which is why CutChunk has to set
    // everything in it anew.
    ChunkRecord chunk;
    SaveBytes content;
    for (int x = 0; x < Land::Width; x += ChunkWidth) {
        CutChunk(land, x, chunk);
        ChunkSerializer::Encode(chunk, content);
        Engine::Files::Write(folder / ChunkSerializer::ChunkName(x),
                             Engine::Gzip::Compress(content, Engine::Gzip::Effort::Package));
    }
}

void WriteFileList(const Path& file)
{
    std::string names = std::string(WorldSerializer::FileName) + '\n';
    // Must step through the same columns as WriteTemplate, or the list would name files that don't
    // exist.
    for (int x = 0; x < Land::Width; x += ChunkWidth)
        names += ChunkSerializer::ChunkName(x) + '\n';
    Engine::Files::Write(file, Engine::AsBytes(names));
}

} // namespace

void BakeWorlds(const Context& context)
{
    // Tasks share the plans and the themes, which they only read. Plan numbers must differ,
    // because they name the folder and the picture.
    InParallel(WorldPlans().size(), [&](std::size_t index) {
        const WorldPlan& plan = WorldPlans()[index];
        const std::string name = PathHelper::TemplateFolderName(plan.number);
        const Land land = BuildWorld(plan);
        WriteTemplate(land, context.data / name);
        DrawOverview(land, context.sheets / (name + ".png"));
    });
    WriteFileList(context.data / PathHelper::TemplateFileList);
}

} // namespace Quorvale::Bake
