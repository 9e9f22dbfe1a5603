/*
 * Declares the builder of a single tile in a single direction, whose private steps share the
 * placement and the batch of new cells that Build sets going.
 */
#pragma once

#include "catalogue/TileSettings.h"
#include "catalogue/ids/ParticleType.h"
#include "world/EvolvedBlocks.h"

namespace Quorvale {

// One act of building. What stands in the way is destroyed first, each thing as a batch of its own.
class Placer final {
public:
    struct Options {
        IPlayer* player = nullptr;
        bool updateTileEntity = true;
        bool updateRender = true;
        bool ignoreEntity = false;
    };

    Placer(IMainInstance& mainInstance, Options options, TileData tile, MoveDirection direction);

    // False means that the object does not fit, a creature is in the way, its kind cannot be
    // built, or the world refused the batch.
    bool Build(Vector2i worldPos);

private:
    bool IsBlockedByCreature(Vector2i worldPos) const;
    bool PlaceByKind(Vector2i worldPos);
    void PlaceRegular();
    void PlaceGlowing(ParticleType glow);
    void PlaceChest(Vector2i worldPos);
    void PlaceCampfire(Vector2i worldPos);
    void PlaceDoor(Vector2i worldPos);
    bool TryPlaceOpenDoor(Vector2i worldPos, MoveDirection facing);
    void PlaceLiquid(Vector2i worldPos, LiquidType liquid);

    void Replace(Vector2i cell);
    void ReplaceFootprint(Vector2i origin);
    void Clear(Vector2i cell);
    void ClearFootprint(const TileSettings& kind, Vector2i origin, MoveDirection facing);
    void Write(Vector2i cell);

    IMainInstance& _mainInstance;
    IWorld& _world;
    Options _options;
    TileData _tile;
    MoveDirection _direction;
    // Must stay declared before _kind, whose initialiser reads it; members are initialised in the
    // order of declaration.
    ChunkletLayer _layer;
    const TileSettings& _kind;
    Placement _placement;
    // Placer never empties this, so each build needs a fresh Placer.
    EvolvedBlocks _updated;
};

} // namespace Quorvale
