#pragma once

#include "catalogue/tiles/BigTileSettings.h"

namespace Quorvale {

// A tap makes the bed the player's respawn point, and goes on to their other actions.
class BedTileSettings final : public BigTileSettings {
public:
    using BigTileSettings::BigTileSettings;

    bool Use(IPlayer& player, Vector2i worldPos, TileData tileData, IMainInstance& mainInstance) const override;
};

// A tap opens the chest's window, unless someone else has it open.
class ChestTileSettings final : public BigTileSettings {
public:
    using BigTileSettings::BigTileSettings;

    bool Use(IPlayer& player, Vector2i worldPos, TileData tileData, IMainInstance& mainInstance) const override;
};

} // namespace Quorvale
