#pragma once

#include "core/Vector1i.h"
#include "engine/base/OrderedMap.h"
#include "engine/base/Tracked.h"
#include "persistence/players/ExploredMapRecord.h"

#include <span>
#include <vector>

namespace Quorvale {

class IMainInstance;
class IPlayer;

// The chunklets that the player has discovered in this world, and where the markers stand. Main thread; its life ends
// with the game's.
class WorldMap final : public Engine::Tracked {
public:
    using Columns = Engine::OrderedMap<Vector1i, std::vector<MapData>>;

    WorldMap(IPlayer& player, IMainInstance& mainInstance);

    // In the order of discovery.
    const Columns& VisibleChunklets() const { return _visibleChunklets; }
    // One of a kind at most.
    std::span<const MapData> MiniMapPoints() const { return _miniMapPoints; }

    // Discovers the chunklets around the player.
    void CreateWorld();
    // `update` has a known chunklet painted again; `checkDistance` ignores one that is not next to the player's.
    void AddChunklet(Vector2i chunkletPos, bool update, bool checkDistance);
    void OnMinimapPointUpdated(MiniMapPointType pointType, Vector2i position, bool draw);
    void MarkRendered(Vector1i chunkPos, bool needToDraw);

    ExploredMapRecord ToRecord() const;
    void Load(const ExploredMapRecord& record);

private:
    void LookAhead(Vector2i oldChunklet, Vector2i newChunklet);

    Columns _visibleChunklets;
    std::vector<MapData> _miniMapPoints;
    IPlayer& _player;
    IMainInstance& _mainInstance;
};

} // namespace Quorvale
