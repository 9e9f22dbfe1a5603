#pragma once

#include "catalogue/ids/ItemId.h"
#include "engine/math/Rect.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Quorvale {

// A drawing that spreads over more than one cell. Each cell that it belongs to paints its own share.
struct Mural {
    Rect area; // in tiles, from its origin
    Rect uv;
    std::uint8_t atlas = 0; // of Murals::Atlases()

    Vector2 UvAt(Vector2 point) const { return uv.Min() + (point - area.Min()) / area.Size() * uv.Size(); }
};

// Shore holds the fringes of the ground round a liquid, which lie under it, or a thin film would hide.
// A SolidPattern is a pattern on a wholly buried cell, opaque all over, which is painted without blending.
enum class MuralLayer : std::uint8_t {
    WallPattern,
    Trunk,
    Foliage,
    Crust,
    BlockPattern,
    SolidPattern,
    Trimming,
    Shore,
    Ripples
};

// The murals of one kind of tile or wall. Each list holds takes of one thing, and is empty if the kind has none.
struct Murals {
    std::vector<Mural> pattern;               // repeats both ways
    std::vector<Mural> turf;                  // repeats along the ground
    std::vector<Mural> nuggets;               // of an ore, round the middle of the cell
    std::vector<Mural> crown;                 // round the middle of the foot of three by three leaves
    std::array<std::vector<Mural>, 9> pieces; // of a trunk, by decor id, round the middle of the cell's foot

    // The most atlases that the murals may be spread over: the one that every place shares, first, and those of the
    // patterns that belong to one place only, which leave the device while the player is elsewhere.
    static constexpr size_t MostAtlases = 8;

    // The atlases' tables are read at the first use. Safe on any thread.
    static const Murals& Of(ItemId id);
    // The pictures of the atlases: "Art/Atlases/Murals.png" first.
    static std::span<const std::string> Atlases();
    // What a kind is drawn as, under its murals: an ore is stone with nuggets on it.
    static ItemId GroundOf(ItemId id) { return Of(id).nuggets.empty() ? id : ItemId::Stone; }
};

} // namespace Quorvale
