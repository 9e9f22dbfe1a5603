#pragma once

#include "catalogue/ids/ItemId.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace Quorvale::Bake {

struct Columns {
    int first = 0;
    int last = 0;

    constexpr int Middle() const { return (first + last) / 2; }
    constexpr int Width() const { return last - first + 1; }
    constexpr bool Contains(int x) const { return x >= first && x <= last; }
};

struct Masonry {
    ItemId brick;
    ItemId brickWall;
    ItemId slabWall;
    ItemId tiledWall;
};

// What stands round the spawn.
enum class Homestead { Glade, TutorialGround, ProvingGround };

// All that tells one template from another. The rest is chance.
struct WorldPlan {
    int number;
    std::string_view name;
    std::uint64_t seed;
    Homestead homestead;
    int spawnX;
    int seaLevel;
    Columns desert;
    Columns snow;
    Columns jungle;
    int dungeonX;
    Masonry dungeon;
};

std::span<const WorldPlan> WorldPlans();

} // namespace Quorvale::Bake
