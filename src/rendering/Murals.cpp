/*
 * Builds, once, the table of murals per tile kind from the JSON descriptions of the mural atlases,
 * and hands out rows of it. The list of atlas pictures is settled first, and a mural's atlas
 * number is its index in that list, so the table and the list must come from the same run. Both
 * are function-local statics, filled at first use and unchanged afterwards, so that references and
 * spans into them stay valid.
 */
#include "rendering/Murals.h"

#include "catalogue/TileSet.h"
#include "engine/base/Json.h"
#include "engine/files/Resources.h"

#include <stdexcept>
#include <string_view>

namespace Quorvale {
namespace {

constexpr std::pair<ItemId, ItemId> SoilUnderTurf[] = {{ItemId::GreenGrassBlock, ItemId::Dirt},
                                                       {ItemId::SnowGrassBlock, ItemId::Dirt},
                                                       {ItemId::JungleGrassBlock, ItemId::Mud}};

constexpr std::string_view Folder = "Art/Atlases/";
constexpr std::string_view SharedAtlas = "Art/Atlases/Murals";

// The rect is left, top, width and height in pixels, counted from the top of the picture, while uv
// counts from the bottom: in an atlas 1024 high, a sprite at 100 with height 50 starts at 1024 -
// 100 - 50 = 874. The pivot is a fraction of the sprite, rounded to a whole pixel, and becomes the
// zero point of the area.
Mural ReadMural(const Engine::Json& atlas, const Engine::Json& sprite, size_t atlasIndex)
{
    const Engine::Json rect = sprite["rect"];
    const Vector2 atlasSize = atlas["size"].AsVector2();
    const Vector2 pixels(rect[2].AsFloat(), rect[3].AsFloat());
    const Vector2 corner(rect[0].AsFloat(), atlasSize.y - rect[1].AsFloat() - pixels.y);
    const Vector2 origin = glm::round(sprite["pivot"].AsVector2() * pixels);
    const float pixelsPerTile = atlas["pixelsPerUnit"].AsFloat();
    return {Rect::FromMinMax(-origin / pixelsPerTile, (pixels - origin) / pixelsPerTile),
            Rect::FromMinMax(corner / atlasSize, (corner + pixels) / atlasSize), static_cast<std::uint8_t>(atlasIndex)};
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
    // Any other role must begin with a decor id from 0 to 8. Letters after the digits are ignored,
    // so "3b" is another take of piece 3; a role without a number, or with one past 8, throws.
    return murals.pieces.at(std::stoul(role));
}

// The shared atlas, then those of the places ("MuralsSand"), as their descriptions lie in the folder.
std::vector<std::string> FindAtlases()
{
    std::vector<std::string> atlases{"Art/Atlases/Murals.png"};
    for (std::string path : Engine::Resources::List(Folder)) {
        const std::string_view name(path);
        // The length test leaves out the shared atlas's own description, which already stands
        // first.
        if (!name.starts_with(SharedAtlas) || !name.ends_with(".json") || name.size() <= SharedAtlas.size() + 5)
            continue;
        path.replace(path.size() - 5, 5, ".png");
        atlases.push_back(std::move(path));
    }
    if (atlases.size() > Murals::MostAtlases)
        throw std::runtime_error("The murals are spread over more atlases than the game draws from");
    return atlases;
}

const std::vector<std::string>& AtlasFiles()
{
    static const std::vector<std::string> atlases = FindAtlases();
    return atlases;
}

// A sprite is named "<ItemId>.<role>", and whatever follows tells its takes apart.
std::vector<Murals> ReadTable()
{
    std::vector<Murals> table(TileSet::TileCount);
    const auto rowOf = [&](ItemId id) -> Murals& { return table.at(static_cast<size_t>(id)); };
    for (size_t index = 0; index < AtlasFiles().size(); ++index) {
        const std::string& picture = AtlasFiles()[index];
        const Engine::Json atlas = Engine::Resources::ReadJson(picture.substr(0, picture.size() - 4) + ".json");
        for (const auto& [name, sprite] : atlas["sprites"].Members()) {
            const size_t dot = name.find('.');
            const auto id = ParseEnum<ItemId>(name.substr(0, dot));
            if (!id)
                sprite.Fail("names no tile");
            TakesOf(rowOf(*id), name.substr(dot + 1)).push_back(ReadMural(atlas, sprite, index));
        }
    }
    // Runs after all the atlases are read, as a soil's takes may come from several of them. The
    // copy replaces the turf's own pattern.
    for (const auto& [turf, soil] : SoilUnderTurf)
        rowOf(turf).pattern = rowOf(soil).pattern;
    return table;
}

} // namespace

const Murals& Murals::Of(ItemId id)
{
    static const std::vector<Murals> table = ReadTable();
    const auto index = static_cast<size_t>(id);
    // An id past the table gets the row of Air rather than reading out of bounds.
    return table[index < table.size() ? index : static_cast<size_t>(ItemId::Air)];
}

std::span<const std::string> Murals::Atlases()
{
    return AtlasFiles();
}

} // namespace Quorvale
