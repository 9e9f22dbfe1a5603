/*
 * Decides which biome a cell lies in. The query for a player hands the chunk, cell, layer and
 * current biome to the query for a chunk, which gathers the counts of the chunklets around it for
 * the query that decides. That last one settles the underworld and the ocean by layer and position
 * before it looks at the counts, then adds the counts up and holds them against a threshold for
 * each biome. Nothing is remembered between calls, so the current biome has to come in as an
 * argument.
 */
#include "catalogue/BiomeSet.h"

#include "core/Constants.h"
#include "player/IPlayer.h"
#include "world/IChunk.h"
#include "world/IChunklet.h"

#include <algorithm>
#include <iterator>
#include <span>
#include <vector>

namespace Quorvale {

namespace {

struct BiomeCondition {
    BiomeId biomeId;
    std::span<const ItemId> tiles;
    int count; // the fewest cells that make the biome
};

constexpr std::span<const ItemId> Counted = BiomeSet::BlocksDefiningBiome;
// The offsets cut BlocksDefiningBiome by position: 0 to 2 are jungle, 3 to 5 desert, 6 to 8 snow,
// and 9 onwards dungeon. A tile inserted or moved there shifts these groups, so both must change
// together.
constexpr BiomeCondition Conditions[] = {
    {BiomeId::Jungle, Counted.subspan(0, 3), 80},
    {BiomeId::Desert, Counted.subspan(3, 3), 1000},
    {BiomeId::Snow, Counted.subspan(6, 3), 300},
    {BiomeId::Dungeon, Counted.subspan(9), 250},
};

// A biome that competes with another needs more cells than this to take over.
constexpr int TakeOverCount = 100;

struct Tally {
    const BiomeCondition* condition;
    int cells = 0;
};

// The tallies stay in the order in which the biomes were first met, which settles ties.
std::vector<Tally> Count(std::span<const BiomeSet::TileCount> counts)
{
    std::vector<Tally> tallies;
    for (const auto& [id, count] : counts) {
        for (const BiomeCondition& condition : Conditions) {
            if (count <= 0 || std::ranges::find(condition.tiles, id) == condition.tiles.end())
                continue;
            // Several chunklets can report tiles of one biome, so their cells add to the tally
            // already there: 50 and 40 jungle cells make 90.
            const auto known = std::ranges::find(tallies, &condition, &Tally::condition);
            (known != tallies.end() ? *known : tallies.emplace_back(&condition)).cells += count;
        }
    }
    return tallies;
}

std::vector<BiomeSet::TileCount> CountsAround(const IChunk& centre, int centreRow)
{
    std::vector<BiomeSet::TileCount> counts;
    for (const IChunk* chunk : std::array<const IChunk*, 3>{centre.LeftNeighbor(), &centre, centre.RightNeighbor()}) {
        // A null neighbour ends the loop at once and rows outside the chunk are skipped, so fewer
        // than nine chunklets may be counted.
        for (int row = centreRow - 1; chunk && row <= centreRow + 1; ++row) {
            if (row >= 0 && row < IChunk::ChunkletCount)
                std::ranges::copy(chunk->GetChunklet(row).BiomeTiles(), std::back_inserter(counts));
        }
    }
    return counts;
}

} // namespace

BiomeId BiomeSet::GetBiome(const IPlayer* player, WorldLayer layer)
{
    if (!player || !player->OccupiedChunk())
        return BiomeId::None;
    return GetBiome(*player->OccupiedChunk(), player->CurrentPosWorld(), layer, player->GetBiomeId());
}

BiomeId BiomeSet::GetBiome(const IChunk& chunk, Vector2i cell, WorldLayer layer, BiomeId current)
{
    return GetBiome(CountsAround(chunk, cell.y / Constants::ChunkletSizeY), cell, layer, current);
}

BiomeId BiomeSet::GetBiome(std::span<const TileCount> counts, Vector2i cell, WorldLayer layer, BiomeId current)
{
    if (layer == WorldLayer::Underworld)
        return BiomeId::Hell;
    if (FitForOcean(static_cast<float>(cell.x), layer))
        return BiomeId::Ocean;

    auto present = Count(counts);
    // A biome that just meets its count stays: 80 jungle cells are kept, 79 are dropped.
    std::erase_if(present, [](const Tally& tally) { return tally.cells < tally.condition->count; });
    if (present.size() < 2)
        return present.empty() ? BiomeId::Forest : present.front().condition->biomeId;
    // Without this, the biome on a border would switch whenever the larger count changed sides.
    if (std::ranges::any_of(present, [&](const Tally& tally) { return tally.condition->biomeId == current; }))
        return current;
    // max_element returns the first of equal maxima, so with snow and dungeon at 300 cells each,
    // the one met first wins.
    const Tally& largest = *std::ranges::max_element(present, {}, &Tally::cells);
    return largest.cells > TakeOverCount ? largest.condition->biomeId : current;
}

bool BiomeSet::FitForOcean(float posX, WorldLayer layer)
{
    const bool underOpenSky = layer == WorldLayer::Space || layer == WorldLayer::Surface;
    // Both bounds are strict: x = 299 is ocean and x = 300 is not.
    return underOpenSky && (posX < OCEAN_SHIFT_X || static_cast<float>(Constants::SmallWorld.x) - posX < OCEAN_SHIFT_X);
}

} // namespace Quorvale
