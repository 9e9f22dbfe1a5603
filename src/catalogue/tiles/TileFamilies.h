/*
 * Builds the traits of a tile kind by chaining small steps. A family function such as Wall or Herb
 * starts from a simpler family, down to Plain, and overrides what differs; a table row can then
 * override more. A step returns a changed copy, so its result has to be used, and the object it
 * was called on stays as it was. Where two steps set the same field the later one wins, which
 * makes their order matter.
 */
#pragma once

#include "catalogue/TileTraits.h"

// A row of the tile table names a family and then says how the kind differs from it.

namespace Quorvale {

namespace TileFamilies {

// Adds no data of its own, so copying it into a plain TileTraits loses nothing.
class Traits final : public TileTraits {
public:
    Traits(SoundType sound, MapColor mapColor) : TileTraits{.digSound = sound, .color = mapColor} {}

    // The argument's type picks the field, so a second With of the same enum replaces the first.
    Traits With(TileBody value) const { return Set(&TileTraits::body, value); }
    Traits With(Submesh value) const { return Set(&TileTraits::submesh, value); }
    Traits With(Pivot value) const { return Set(&TileTraits::pivot, value); }
    Traits With(BuildManagerType value) const { return Set(&TileTraits::buildManagerType, value); }
    Traits With(CraftingStation value) const { return Set(&TileTraits::craftingStation, value); }
    Traits With(Harvest value) const { return Set(&TileTraits::harvest, value); }

    Traits Cells(std::uint8_t width, std::uint8_t height) const
    {
        // The size and the bigTileEntity flag are set together, so neither can be forgotten when a
        // kind spans several cells.
        return Set(&TileTraits::bigTileEntity, true).Set(&TileTraits::sizeX, width).Set(&TileTraits::sizeY, height);
    }
    Traits Drops(ItemId itemId, int minCount = 1, int maxCount = 1) const
    {
        return Set(&TileTraits::drop, TileDrop{TileDrop::Kind::Other, itemId, minCount, maxCount});
    }
    Traits DropsNothing() const { return Set(&TileTraits::drop, TileDrop{TileDrop::Kind::Nothing}); }
    Traits DigTime(float value) const { return Set(&TileTraits::digTime, value); }
    Traits BlastResistance(float value) const { return Set(&TileTraits::blastResistance, value); }
    Traits Glows(float value) const { return Set(&TileTraits::brightness, value); }

    Traits Transparent() const { return Set(&TileTraits::transparent, true); }
    Traits JoinsNeighbours() const { return Set(&TileTraits::multipleTiles, true); }
    Traits MultipleAtlases() const { return Set(&TileTraits::multipleAtlases, true); }
    // Can only be built on a solid cell.
    Traits NeedsGround() const { return Set(&TileTraits::needColliderUnder, true); }
    // Goes when the block that holds it goes.
    Traits NeedsSupport() const { return Set(&TileTraits::canLevitate, false); }
    Traits Indestructible() const { return Set(&TileTraits::destroyable, false); }
    Traits Natural() const { return Set(&TileTraits::naturallyGenerated, true); }
    Traits LavaProof() const { return Set(&TileTraits::ignoreLava, true); }
    Traits Fragile() const { return Set(&TileTraits::destroyBySwingAttack, true); }

private:
    // T is deduced from the field and from the value, so both must have exactly the same type; the
    // typed parameters of the callers see to that.
    template <class T>
    Traits Set(T TileTraits::* field, T value) const
    {
        Traits changed = *this;
        changed.*field = value;
        return changed;
    }
};

inline Traits Plain(SoundType sound, MapColor color)
{
    return {sound, color};
}

inline Traits Block(SoundType sound, MapColor color)
{
    return Plain(sound, color).JoinsNeighbours();
}

inline Traits Soil(SoundType sound, MapColor color)
{
    return Block(sound, color).DigTime(50);
}

inline Traits Wall(SoundType sound, MapColor color)
{
    return Block(sound, color).With(TileBody::Occupying).With(Submesh::Wall).With(Harvest::Hammers).DigTime(70);
}

inline Traits Liquid(MapColor color)
{
    return Block(SoundType::None, color).With(TileBody::Open).With(Submesh::Water).Transparent();
}

inline Traits Passable(SoundType sound, MapColor color)
{
    return Plain(sound, color).With(TileBody::Occupying).With(Submesh::NonColliders).Transparent();
}

inline Traits Standing(SoundType sound, MapColor color)
{
    return Passable(sound, color).With(Pivot::Bottom).NeedsSupport();
}

inline Traits Hanging(SoundType sound, MapColor color)
{
    return Passable(sound, color).With(Pivot::Top).NeedsSupport();
}

// Open replaces the Occupying body that Passable set two families further down.
inline Traits Herb(SoundType sound, MapColor color)
{
    return Standing(sound, color).With(TileBody::Open).Fragile();
}

// Wood is the drop for a trunk of whatever tree, unless its row says otherwise.
inline Traits Trunk(SoundType sound, MapColor color)
{
    return Passable(sound, color).With(Pivot::Bottom).With(BuildManagerType::Tree).Drops(ItemId::Wood).DigTime(500);
}

// Leaves come down only with their trunk.
inline Traits Crown(SoundType sound, MapColor color)
{
    return Trunk(sound, color).With(Harvest::Nothing).LavaProof().DigTime(100);
}

inline Traits Object(std::uint8_t width, std::uint8_t height, SoundType sound, MapColor color)
{
    return Passable(sound, color).Cells(width, height).NeedsSupport();
}

// Object leaves the pivot alone because it also serves things that hang; the bottom pivot and the
// need for ground are added here.
inline Traits Furniture(std::uint8_t width, std::uint8_t height, SoundType sound, MapColor color)
{
    return Object(width, height, sound, color).With(Pivot::Bottom).NeedsGround();
}

} // namespace TileFamilies

} // namespace Quorvale
