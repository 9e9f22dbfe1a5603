#include "bake/items/ItemPictures.h"

#include "bake/art/ArtError.h"
#include "bake/art/AtlasTable.h"
#include "bake/art/AtlasWriter.h"
#include "bake/art/ContactSheet.h"
#include "bake/art/DrawingLibrary.h"
#include "bake/items/ItemChecks.h"
#include "catalogue/EnumHelper.h"
#include "catalogue/ItemSet.h"
#include "core/assets/ResourceManager.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <optional>

namespace Quorvale::Bake {

namespace {

constexpr int IconPixels = 96;
constexpr double IconFit = 0.94;
constexpr double TilePixels = 64;
constexpr double DropTiles = 0.9;
constexpr double FurnitureDropTiles = 1.2;
constexpr double DropCentreHeight = 0.42; // tiles above the ground

// The folder's sprites by name. Remembers which were asked for.
class Drawings final {
public:
    explicit Drawings(const Path& art) : _sprites(DrawingLibrary(art).ReadFolder(art / "items"))
    {
        for (const Sprite& sprite : _sprites)
            _unused.push_back(&sprite);
    }

    const Sprite* Find(std::string_view name)
    {
        const auto found = std::ranges::find(_sprites, name, &Sprite::name);
        if (found == _sprites.end())
            return nullptr;
        std::erase(_unused, &*found);
        return &*found;
    }

    const Sprite& Require(std::string_view name, std::string_view role)
    {
        if (const Sprite* own = Find(fmt::format("{}.{}", name, role)))
            return *own;
        if (const Sprite* shared = Find(name); shared && shared->Attribute("also") == role)
            return *shared;
        throw ArtError("art/items has no sprite {}.{}", name, role);
    }

    void RequireAllUsed() const
    {
        if (!_unused.empty())
            throw ArtError("{}: no item needs the sprite {}", _unused[0]->file.string(), _unused[0]->name);
    }

private:
    std::vector<Sprite> _sprites;
    std::vector<const Sprite*> _unused;
};

// Lists what to draw, and draws it all at once: into the atlas's picture, and those of its pages beside it
// ("ItemsSand" beside "Items"), which the device holds only while something in them is drawn.
class Atlas final {
public:
    using Painter = std::function<RenderedSprite()>;

    Atlas(std::string name, double pixelsPerUnit, double sheetScale)
        : _name(std::move(name)), _pixelsPerUnit(pixelsPerUnit), _sheetScale(sheetScale)
    {
    }

    template <class Id>
    void Add(Id id, Painter paint, std::string page = {})
    {
        _entries.push_back({static_cast<int>(id), std::string(EnumName(id)), std::move(paint), std::move(page)});
    }

    void Save(const Context& context) const
    {
        std::vector<std::optional<RenderedSprite>> painted(_entries.size());
        InParallel(_entries.size(), [&](std::size_t i) { painted[i] = _entries[i].paint(); });

        std::map<std::string, std::vector<RenderedSprite>> pages;
        std::vector<RenderedSprite> previews;
        for (std::size_t i = 0; i < _entries.size(); ++i) {
            Picture& picture = painted[i]->picture;
            Picture preview(int(picture.Width() * _sheetScale), int(picture.Height() * _sheetScale));
            preview.DrawScaled(picture, 0, 0, _sheetScale);
            previews.push_back({_entries[i].label, std::move(preview), {}});
            pages[_entries[i].page].push_back(
                {std::to_string(_entries[i].number), std::move(picture), painted[i]->pivot});
        }
        const Path folder = context.data / "Art/Atlases";
        RemoveFormerPages(folder, pages);
        for (const auto& [page, sprites] : pages)
            SaveAtlas(sprites, _pixelsPerUnit, {}, folder / (_name + page + ".png"));
        SaveContactSheet(previews, context.sheets / (_name + ".png"));
    }

private:
    struct Entry {
        int number;
        std::string label;
        Painter paint;
        std::string page; // none for the atlas's own picture
    };

    // The pages that an earlier bake wrote and this one does not, which the game would still find beside the rest.
    // Their compressed forms go with the compressing of the pictures.
    void RemoveFormerPages(const Path& folder, const std::map<std::string, std::vector<RenderedSprite>>& pages) const
    {
        if (!std::filesystem::exists(folder))
            return;
        for (const auto& file : std::filesystem::directory_iterator(folder)) {
            const std::string stem = file.path().stem().string();
            const bool isPage = stem.size() > _name.size() && stem.starts_with(_name) &&
                                std::isupper(static_cast<unsigned char>(stem[_name.size()]));
            if (isPage && !pages.contains(stem.substr(_name.size())) && file.path().extension() != ".astc")
                std::filesystem::remove(file.path());
        }
    }

    std::string _name;
    double _pixelsPerUnit;
    double _sheetScale;
    std::vector<Entry> _entries;
};

// Larger than any use of it.
Picture Tilted(Sprite sprite, double degrees)
{
    sprite.svg = fmt::format(R"svg(<g transform="rotate({})">{}</g>)svg", degrees, sprite.svg);
    sprite.scale = 2.5;
    return Render(sprite).picture;
}

RenderedSprite Icon(const Sprite& sprite)
{
    const Picture drawing = Tilted(sprite, sprite.Number("tilt", 0));
    return {sprite.name, drawing.Fitted(IconPixels, IconPixels * sprite.Number("fit", IconFit)), Point(0.5)};
}

// What flies turns about its middle; anything else rests on the ground, whatever its height.
RenderedSprite Drop(const Item& item, Picture picture)
{
    const bool flies = item.Properties().projectile.projectileType != ProjectileType::None;
    const Point pivot(0.5, flies ? 0.5 : DropCentreHeight * TilePixels / picture.Height());
    return {{}, std::move(picture), pivot};
}

RenderedSprite DrawnDrop(const Item& item, const Sprite& sprite)
{
    const Picture drawing = Tilted(sprite, sprite.Number("dropTilt", sprite.Number("tilt", 0)));
    return Drop(item, drawing.Trimmed(sprite.Number("drop", DropTiles) * TilePixels));
}

RenderedSprite TileDrop(const Item& item, const Picture& icon)
{
    const bool isFurniture = item.GetItemCategory() == ItemCategory::Furniture && item.MaxStackCount() < 100;
    const PixelRect drawn = icon.DrawnArea();
    const double fit = std::max(drawn.width, drawn.height) / (IconPixels * IconFit);
    return Drop(item, icon.Trimmed(fit * (isFurniture ? FurnitureDropTiles : DropTiles) * TilePixels));
}

// Anything else shows its icon in the hand.
bool IsWielded(const Item& item)
{
    const ItemProperties& properties = item.Properties();
    return properties.weapon.weaponType != WeaponType::None || EnumHelper::IsTorch(item.GetItemId()) ||
           EnumHelper::IsAnyOf(properties.tool.toolType, ToolType::Pickaxe, ToolType::Hammer, ToolType::Umbrella);
}

class ItemAtlases final {
public:
    explicit ItemAtlases(const Context& context)
        : _drawings(context.content / "art"), _tileIcons(LoadAtlas(context.data / "Art/Atlases/TileIcons.png"))
    {
        // The tiles' table of places names the blocks, walls and furnishings of each, and so their items. Whether the
        // table's names are tiles is the tiles' bake's to say.
        Fingerprint unused(context.work / "ItemPages");
        _placeOfItem = ReadAtlasTable(
            context.content / "art/tiles/atlases.json", [](const std::string&) { return true; }, "tile", unused);
    }

    void Add(const Item& item)
    {
        const ItemId id = item.GetItemId();
        if (ResourceManager::PicturedAs(id) == id)
            AddIconAndDrop(item);
        if (IsWielded(item))
            _held.Add(id, [&sprite = _drawings.Require(EnumName(id), "held")] { return Render(sprite); });
        if (item.Properties().armor.armorType != ArmorType::None)
            _doll.Add(id, [&sprite = _drawings.Require(EnumName(id), "doll")] { return Render(sprite); });
    }

    void Add(BuffId id)
    {
        _buffs.Add(id, [&sprite = _drawings.Require(EnumName(id), "buff")] { return Icon(sprite); });
    }

    void Save(const Context& context) const
    {
        _drawings.RequireAllUsed();
        for (const Atlas* atlas : {&_icons, &_drops, &_held, &_doll, &_buffs})
            atlas->Save(context);
    }

private:
    void AddIconAndDrop(const Item& item)
    {
        const ItemId id = item.GetItemId();
        const std::string name(EnumName(id));
        const std::string page = PageOf(item);
        if (const Sprite* icon = _drawings.Find(name)) {
            const Sprite* drop = _drawings.Find(name + ".drop");
            _icons.Add(id, [icon] { return Icon(*icon); }, page);
            _drops.Add(id, [&item, sprite = drop ? drop : icon] { return DrawnDrop(item, *sprite); }, page);
        } else if (const auto tile = _tileIcons.find(name); tile != _tileIcons.end()) {
            const Picture& picture = tile->second;
            _icons.Add(
                id,
                [&picture] {
                    return RenderedSprite{{}, picture.Cut({0, 0, picture.Width(), picture.Height()}), Point(0.5)};
                },
                page);
            _drops.Add(id, [&item, &picture] { return TileDrop(item, picture); }, page);
        } else {
            throw ArtError("{} has no icon: draw it in art/items", name);
        }
    }

    // A player meets the blocks, walls and furnishings of one kind of place there, and sees what is worn or carried
    // about mostly in the backpack: their icons and drops lie apart from those of the common things in hand, and
    // leave the device while none of them is drawn.
    std::string PageOf(const Item& item) const
    {
        if (std::string place = EndingOf(_placeOfItem, std::string(EnumName(item.GetItemId()))); !place.empty())
            return place;
        return item.GetItemCategory() == ItemCategory::Equipment ? "Equipment" : "";
    }

    Drawings _drawings;
    std::map<std::string, Picture> _tileIcons;
    std::map<std::string, std::string> _placeOfItem;
    Atlas _icons{"Items", IconPixels, 0.5};
    Atlas _drops{"Drop", TilePixels, 1};
    Atlas _held{"WeaponsAndTools", TilePixels, 1};
    Atlas _doll{"Armor", 2 * TilePixels, 0.5};
    Atlas _buffs{"BuffIcons", IconPixels, 0.5};
};

} // namespace

void BakeItemPictures(const Context& context)
{
    LoadItemTables(context.content / "items");
    ItemAtlases atlases(context);
    for (const ConstItemPtr& item : ItemSet::Items())
        atlases.Add(*item);
    for (const BuffId id : EnumValues<BuffId>()) {
        if (id != BuffId::None)
            atlases.Add(id);
    }
    atlases.Save(context);
}

} // namespace Quorvale::Bake
