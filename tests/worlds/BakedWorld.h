/*
 * Loads a whole template into memory, chunk by chunk, and answers questions about single cells,
 * columns or all cells. The reading happens in the constructor, which throws if a file cannot be
 * read or unpacked; after that the disk is not needed.
 */
#pragma once

#include "catalogue/TileSettings.h"
#include "catalogue/TileSettingsSet.h"
#include "core/Constants.h"
#include "engine/files/Files.h"
#include "engine/files/Gzip.h"
#include "persistence/ChunkSerializer.h"
#include "persistence/PathHelper.h"
#include "persistence/WorldSerializer.h"
#include "world/WorldData.h"
#include "world/records/ChunkRecord.h"

namespace Quorvale::Testing {

// A whole template, read back from the data folder.
class BakedWorld final {
public:
    static constexpr int Width = Constants::SmallWorld.x;
    static constexpr int Height = Constants::SmallWorld.y;

    explicit BakedWorld(int number)
    {
        const auto folder = Engine::Files::DefaultDataFolder() / PathHelper::TemplateFolderName(number);
        record = WorldSerializer::Decode(Engine::Files::Read(folder / WorldSerializer::FileName).value());
        // One buffer serves every chunk; only its first size bytes belong to the current one, the
        // rest may be left from an earlier chunk.
        SaveBytes content(2 << 20);
        for (int x = 0; x < Width; x += ChunkRecord::Width) {
            const SaveBytes stream = Engine::Files::Read(folder / ChunkSerializer::ChunkName(x)).value();
            const std::size_t size = Engine::Gzip::Decompress(stream, content).value();
            ChunkSerializer::Decode(SaveView(content).first(size), chunks.emplace_back());
        }
    }

    const TileData& At(int x, int y) const
    {
        static constexpr TileData Outside{.tileId = ItemId::Void};
        if (x < 0 || x >= Width || y < 0 || y >= Height)
            return Outside;
        // Relies on the chunks being stored from left to right: (2120, 956) is chunk 66, column 8,
        // so cell 8 + 956 x 32 = 30600.
        return chunks[x / ChunkRecord::Width].tiles[x % ChunkRecord::Width + y * ChunkRecord::Width];
    }

    ItemId Tile(int x, int y) const { return At(x, y).tileId; }
    bool IsSolid(int x, int y) const { return TileSettingsSet::GetTileSettings(Tile(x, y)).IsCollider(); }

    int TopSolidRow(int x) const
    {
        // Searches from the top down and ends only at a solid cell, so the column must have one.
        int y = Height - 1;
        while (!IsSolid(x, y))
            --y;
        return y;
    }

    template <class Visitor>
    void ForEachCell(Visitor visit) const
    {
        for (const ChunkRecord& chunk : chunks) {
            for (int i = 0; i < ChunkRecord::CellCount; ++i)
                visit(chunk.tiles[i], chunk.x + i % ChunkRecord::Width, i / ChunkRecord::Width);
        }
    }

    WorldData record;
    std::vector<ChunkRecord> chunks;
};

} // namespace Quorvale::Testing
