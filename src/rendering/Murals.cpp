#include "rendering/Murals.h"

#include "catalogue/TileSet.h"
#include "engine/base/Json.h"
#include "engine/files/Resources.h"

namespace Quorvale {
namespace {

constexpr std::pair<ItemId, ItemId> SoilUnderTurf[] = {{ItemId::GreenGrassBlock, ItemId::Dirt},
                                                       {ItemId::SnowGrassBlock, ItemId::Dirt},
                                                       {ItemId::JungleGrassBlock, ItemId::Mud}};

Mural ReadMural(const Engine::Json& atlas, const Engine::Json& sprite)
{
    const Engine::Json rect = sprite["rect"];
    const Vector2 atlasSize = atlas["size"].AsVector2();
    const Vector2 pixels(rect[2].AsFloat(), rect[3].AsFloat());
    const Vector2 corner(rect[0].AsFloat(), atlasSize.y - rect[1].AsFloat() - pixels.y);
    const Vector2 origin = glm::round(sprite["pivot"].AsVector2() * pixels);
    const float pixelsPerTile = atlas["pixelsPerUnit"].AsFloat();
    return {Rect::FromMinMax(-origin / pixelsPerTile, (pixels - origin) / pixelsPerTile),
            Rect::FromMinMax(corner / atlasSize, (corner + pixels) / atlasSize)};
}

std::vector<Mural>& TakesOf(Murals& murals, const std::string& role)
{
    if (role.starts_with("pattern"))
        return murals.pattern;
    if (role.starts_with("turf"))
        return murals.turf;
    if (role.starts_with("nuggets"))
        return murals.nuggets;
    if (role.starts_with("crown"))
        return murals.crown;
    return murals.pieces.at(std::stoul(role));
}

// A sprite is named "<ItemId>.<role>", and whatever follows tells its takes apart.
std::vector<Murals> ReadTable()
{
    std::vector<Murals> table(TileSet::TileCount);
    const auto rowOf = [&](ItemId id) -> Murals& { return table.at(static_cast<size_t>(id)); };
    const Engine::Json atlas = Engine::Resources::ReadJson("Art/Atlases/Murals.json");
    for (const auto& [name, sprite] : atlas["sprites"].Members()) {
        const size_t dot = name.find('.');
        const auto id = ParseEnum<ItemId>(name.substr(0, dot));
        if (!id)
            sprite.Fail("names no tile");
        TakesOf(rowOf(*id), name.substr(dot + 1)).push_back(ReadMural(atlas, sprite));
    }
    for (const auto& [turf, soil] : SoilUnderTurf)
        rowOf(turf).pattern = rowOf(soil).pattern;
    return table;
}

} // namespace

const Murals& Murals::Of(ItemId id)
{
    static const std::vector<Murals> table = ReadTable();
    const auto index = static_cast<size_t>(id);
    return table[index < table.size() ? index : static_cast<size_t>(ItemId::Air)];
}

} // namespace Quorvale
