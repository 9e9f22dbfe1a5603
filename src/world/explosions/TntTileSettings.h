#pragma once

#include "catalogue/TileSettings.h"

namespace Quorvale {

// A block that a tap or a blast sets off. No id is of this kind at present.
class TntTileSettings final : public TileSettings {
public:
    using TileSettings::TileSettings;

    bool Use(IPlayer& player, Vector2i worldPos, TileData tileData, IMainInstance& mainInstance) const override;
};

} // namespace Quorvale
