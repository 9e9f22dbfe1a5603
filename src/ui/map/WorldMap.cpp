/*
 * Records which chunklets the player has discovered, grouped into columns by x, and one marker for
 * a point type. Events of the world and the player feed both lists, and ToRecord and Load carry
 * them to and from a saved record. The flag needToDraw has two meanings: on a chunklet it asks for
 * painting, on a marker it says that the marker is visible.
 */
#include "ui/map/WorldMap.h"

#include "core/Helper.h"
#include "core/IMainInstance.h"
#include "player/IPlayer.h"
#include "world/IChunk.h"
#include "world/IWorld.h"

#include <algorithm>

namespace Quorvale {

namespace {

constexpr int Side = Constants::ChunkletSizeX;
constexpr int Around[] = {-Side, 0, Side};

} // namespace

WorldMap::WorldMap(IPlayer& player, IMainInstance& mainInstance) : _player(player), _mainInstance(mainInstance)
{
    IWorld& world = mainInstance.GetWorld();
    const auto onTileChanged = [this](IChunk&, std::span<const BlockChange> changes) {
        // The distance check is on, so a block that changes far from the player discovers nothing
        // there.
        for (const BlockChange& change : changes)
            AddChunklet(Helper::WorldToChunkletPosition(change.worldPos), true, true);
    };
    world.TileChanged.Subscribe(*this, onTileChanged);
    world.LiquidTileChanged.Subscribe(*this, onTileChanged);
    // Light marks a whole column that is already known, and discovers nothing.
    world.LightUpdated.Subscribe(*this, [this](IChunk& chunk, int) { MarkRendered(chunk.WorldPos(), true); });
    world.MinimapPoitUpdated.Subscribe(*this, std::bind_front(&WorldMap::OnMinimapPointUpdated, this));
    player.ChunkletPositionChanhged.Subscribe(*this,
                                              [this](IEntity&, Vector2i from, Vector2i to) { LookAhead(from, to); });
    player.Teleported.Subscribe(*this, [this] { CreateWorld(); });
    mainInstance.GameEjected.Subscribe(*this, [this] { EndLife(); });
}

// Marks the player's chunklet and its eight neighbours, known or not. In a corner of the world
// AddChunklet rejects the five that fall outside, which leaves four.
void WorldMap::CreateWorld()
{
    for (int x : Around) {
        for (int y : Around)
            AddChunklet(_player.CurrentPosChunklet() + Vector2i(x, y), true, true);
    }
}

// The three chunklets one step further on. A diagonal step discovers nothing.
void WorldMap::LookAhead(Vector2i oldChunklet, Vector2i newChunklet)
{
    // With S for Side, a step from (10S, 5S) to (11S, 5S) is (S, 0), so the chunklets at x = 12S
    // and y = 4S, 5S and 6S are added. Those already known keep their flag, as `update` is false.
    const Vector2i step = newChunklet - oldChunklet;
    for (int offset : Around) {
        if (step.x == 0)
            AddChunklet(newChunklet + Vector2i(offset, step.y), false, true);
        if (step.y == 0)
            AddChunklet(newChunklet + Vector2i(step.x, offset), false, true);
    }
}

// Positions outside the world or off the chunklet grid are dropped without a word, which covers
// neighbours past the edge as well as positions read from a record.
void WorldMap::AddChunklet(Vector2i chunkletPos, bool update, bool checkDistance)
{
    const auto [x, y] = chunkletPos;
    const Vector2i size = _mainInstance.GetWorld().Size();
    if (x < 0 || x >= size.x || y < 0 || y >= size.y || x % Side != 0 || y % Side != 0)
        return;
    // Distance is taken on both axes separately, so diagonal neighbours pass.
    const Vector2i away = chunkletPos - _player.CurrentPosChunklet();
    if (checkDistance && (std::abs(away.x) > Side || std::abs(away.y) > Side))
        return;

    // The key is x alone, which lets MarkRendered reach a whole column from a chunk's position.
    std::vector<MapData>& column = _visibleChunklets[Vector1i(x)];
    const auto known = std::ranges::find(column, chunkletPos, &MapData::position);
    // A new chunklet is marked whatever `update` says; the parameter matters just for known ones.
    if (known == column.end())
        column.push_back({.position = chunkletPos, .needToDraw = true});
    else if (update)
        known->needToDraw = true;
}

void WorldMap::OnMinimapPointUpdated(MiniMapPointType pointType, Vector2i position, bool draw)
{
    const MapData marker{pointType, position, draw};
    // A known marker that gets hidden stays in the list with its flag off, so that the window can
    // switch off an icon it has already built. A hidden marker that is not known is not worth an
    // entry.
    if (const auto known = std::ranges::find(_miniMapPoints, pointType, &MapData::pointType);
        known != _miniMapPoints.end())
        *known = marker;
    else if (draw)
        _miniMapPoints.push_back(marker);
}

void WorldMap::MarkRendered(Vector1i chunkPos, bool needToDraw)
{
    if (std::vector<MapData>* column = _visibleChunklets.Find(chunkPos)) {
        for (MapData& chunklet : *column)
            chunklet.needToDraw = needToDraw;
    }
}

ExploredMapRecord WorldMap::ToRecord() const
{
    ExploredMapRecord record;
    for (const auto& [x, column] : _visibleChunklets)
        record.chunklets.insert(record.chunklets.end(), column.begin(), column.end());
    // Hidden markers are left out of the record.
    std::ranges::copy_if(_miniMapPoints, std::back_inserter(record.markers), &MapData::needToDraw);
    return record;
}

void WorldMap::Load(const ExploredMapRecord& record)
{
    // Saved chunklets may lie anywhere, so the distance check is off. Those new to this map are
    // marked for painting even where the saved flag is off.
    for (const MapData& chunklet : record.chunklets)
        AddChunklet(chunklet.position, chunklet.needToDraw, false);
    for (const MapData& marker : record.markers)
        OnMinimapPointUpdated(marker.pointType, marker.position, marker.needToDraw);
}

} // namespace Quorvale
