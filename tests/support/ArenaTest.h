#pragma once

#include "core/assets/ResourceManager.h"
#include "entities/LivingCreature.h"
#include "support/SiteTest.h"
#include "world/WorldData.h"

#include <vector>

namespace Quorvale::Testing {

// The game by day on a wide, bare stone floor, for fights. Cells are given from the player's place in its middle.
class ArenaTest : public SiteTest<0> {
protected:
    struct Hit {
        DamageType type;
        float damage; // while immortal
    };

    static constexpr TileData Air{};
    static constexpr TileData Stone{.tileId = ItemId::Stone};
    static constexpr TileData Water{.liquidType = LiquidType::Water, .depth = TileData::FullDepth};
    static constexpr TileData Lava{.liquidType = LiquidType::Lava, .depth = TileData::FullDepth};

    ArenaTest();

    // Behind the world's back: nothing is redrawn, and liquids stand still.
    static void Lay(Vector2i min, Vector2i max, TileData cell);
    void SetNight(bool night);

    static LivingCreature& Add(EntityId id, Vector2i offset);
    static void Kill(ILivingCreature& creature);
    static std::vector<ILivingCreature*> Creatures();
    // And the drops.
    static void ClearCreatures();

    int HitsBy(DamageType type) const;

    std::vector<Hit> hits; // on the player
    bool immortal = true;

private:
    Engine::Connection _onPlayerHit;
};

} // namespace Quorvale::Testing
