#pragma once

#include "items/tile_entities/BaseTileEntityManager.h"

namespace Quorvale {

class Campfire;

// Keeps the cozy-fire effect on exactly the players near a burning campfire.
class CampfireManager final : public BaseTileEntityManager {
public:
    explicit CampfireManager(IMainInstance& mainInstance);

    bool RegisterEntity(Vector2i worldPos, ItemId tileId) override;
    bool RegisterEntity(TileEntityPtr entity) override;
    // Puts the fire out.
    TileEntityPtr UnregisterEntity(Vector2i worldPos) override;

    // A campfire covers several cells, so both also look at the eight cells around.
    TileEntityPtr GetEntity(Vector2i worldPos) const override;
    std::shared_ptr<Campfire> FindCampfire(Vector2i worldPos) const;

private:
    bool IsWarm(Vector2i position) const;
    void HandleBurn(const Campfire& campfire);
    void HandleExtinguish();
};

} // namespace Quorvale
