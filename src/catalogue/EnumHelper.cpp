/*
 * Sorts ids into groups by their enumerator names or their range, and tells whether a cell is
 * empty in a given layer. A group's test runs over the whole enumeration on the first call and
 * leaves one bit per id, so later calls only look up a bit.
 */
#include "catalogue/EnumHelper.h"

#include "catalogue/TileSet.h"

#include <bitset>
#include <string_view>

namespace Quorvale {

namespace {

// The named ids that pass a test, worked out once.
class IdGroup final {
public:
    explicit IdGroup(bool (*belongs)(ItemId, std::string_view name))
    {
        for (ItemId id : EnumValues<ItemId>())
            _members[static_cast<std::size_t>(id)] = belongs(id, EnumName(id));
    }

    bool Contains(ItemId id) const
    {
        // The range check has to come first because the bitset's operator[] makes none; an id
        // beyond the table belongs to no group.
        const auto index = static_cast<std::uint16_t>(id);
        return index < _members.size() && _members[index];
    }

private:
    std::bitset<TileSet::TileCount + 1> _members;
};

} // namespace

bool EnumHelper::IsWall(ItemId id)
{
    static const IdGroup walls([](ItemId, std::string_view name) { return name.ends_with("Wall"); });
    return walls.Contains(id);
}

bool EnumHelper::IsStalactite(ItemId id)
{
    static const IdGroup stalactites(
        [](ItemId, std::string_view name) { return name.find("Stalactites_") != std::string_view::npos; });
    return stalactites.Contains(id);
}

bool EnumHelper::IsUpDecos(ItemId id)
{
    return IsStalactite(id);
}

bool EnumHelper::IsDownDecos(ItemId id)
{
    // Building this group calls IsUpDecos, so IsUpDecos must not call back here: re-entering the
    // initialisation of a static is undefined.
    static const IdGroup standing([](ItemId candidate, std::string_view) {
        return IsWithin(candidate, ItemId::SnowGroundDecos1x1_1, ItemId::DungeonDecos2x1_2) && !IsUpDecos(candidate);
    });
    return standing.Contains(id);
}

bool EnumHelper::IsAir(const TileData& cell, ChunkletLayer layer)
{
    if (layer == ChunkletLayer::Wall)
        return cell.wallId == ItemId::Air;
    if (layer == ChunkletLayer::Main)
        return cell.tileId == ItemId::Air && !cell.ContainsLiquid();
    return !cell.HasContent();
}

} // namespace Quorvale
