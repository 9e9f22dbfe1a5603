#pragma once

#include "catalogue/ids/ParticleType.h"
#include "world/EvolvedBlocks.h"

namespace Quorvale {

class IMainInstance;
class IPlayer;
class IWorld;

// One act of destroying. Nothing falls: what cannot stay without the removed block is destroyed at once, each thing
// as a batch of its own that is applied before this one.
class Destroyer final {
public:
    struct Options {
        IPlayer* player = nullptr;
        bool drop = true;
        bool updateTileEntity = true;
        bool updateRender = true;
    };

    Destroyer(IMainInstance& mainInstance, Options options, ChunkletLayer layer);

    bool Destroy(Vector2i worldPos);
    // Whether the block may go: not a natural one that stays, nor ground that carries a tree or a chest.
    bool CanDestroy(Vector2i worldPos, TileData cell) const;

private:
    void RemoveByKind(Vector2i worldPos, TileData oldBlock);
    void RemoveRegular(Vector2i worldPos, TileData oldBlock);
    void RemoveDoor(Vector2i worldPos, TileData oldBlock);
    void RemoveBed(Vector2i worldPos, TileData oldBlock);
    void RemoveChest(Vector2i worldPos, TileData oldBlock);
    bool RemoveGlowing(Vector2i worldPos, TileData oldBlock, ParticleType glow);
    void RemoveTree(Vector2i worldPos);
    void RemoveCrown(Vector2i worldPos);
    void RemoveCactus(Vector2i worldPos);
    void Spill(Vector2i worldPos, LiquidType liquid, std::uint8_t depth);

    void RemoveBlock(Vector2i worldPos, TileData oldBlock);
    void RemoveSingleBlock(Vector2i worldPos, TileData oldBlock);
    void Drop(Vector2i worldPos, TileData oldBlock);

    void CheckBlockAbove(Vector2i worldPos);
    void CheckBlockUnder(Vector2i worldPos);
    void CheckTorch(Vector2i worldPos);
    void UpdateTorch(Vector2i torchPos, TileData torch);
    void BringDown(Vector2i worldPos);

    IMainInstance& _mainInstance;
    IWorld& _world;
    Options _options;
    ChunkletLayer _layer;
    EvolvedBlocks _updated;
};

} // namespace Quorvale
