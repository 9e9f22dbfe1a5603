/*
 * Loads sprite atlases, chunklet materials and entity settings in the constructor, then answers
 * lookups by id from them. Sprites are found by the decimal number of their id, and item icons and
 * drops first pass through PicturedAs, which maps rarer tiers to the common one. WorldMaterials is
 * static and loads by name, apart from the members that the constructor fills.
 */
#include "core/assets/ResourceManager.h"

#include "engine/base/Log.h"
#include "engine/files/Resources.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Sprite.h"
#include "entities/EntitySettings.h"

#include <algorithm>
#include <stdexcept>

namespace Quorvale {
namespace {

// An inclusive range of ids drawn with the picture of common. Membership goes by numeric value, so
// the ids from first to last must hold nothing but tiers of that same item.
struct RarerTiers {
    ItemId first;
    ItemId last;
    ItemId common;
};

constexpr RarerTiers SharedPictures[] = {
    {ItemId::RegenerationRingUncommon, ItemId::RegenerationRingLegendary, ItemId::RegenerationRingCommon},
    {ItemId::DefenceRingUncommon, ItemId::DefenceRingLegendary, ItemId::DefenceRingCommon},
    {ItemId::AttackRingUncommon, ItemId::AttackRingLegendary, ItemId::AttackRingCommon},
    {ItemId::HealthRingUncommon, ItemId::HealthRingLegendary, ItemId::HealthRingCommon},
    {ItemId::DoubleJumpRingUncommon, ItemId::DoubleJumpRingLegendary, ItemId::DoubleJumpRingCommon},
    {ItemId::MoveSpeedBootsUncommon, ItemId::MoveSpeedBootsLegendary, ItemId::MoveSpeedBootsCommon},
    {ItemId::InvisibleRingUncommon, ItemId::InvisibleRingLegendary, ItemId::InvisibleRingCommon},
};

std::string ChunkletMaterialName(Submesh submesh)
{
    return fmt::format("Chunklets/{}", submesh);
}

// An id of value 12 looks up the sprite named "12", so renumbering an enum changes which picture
// each id gets.
template <class Id>
Engine::SpritePtr SpriteOf(const Engine::SpriteAtlas& atlas, Id id)
{
    return atlas.Find(std::to_string(static_cast<int>(id)));
}

} // namespace

ResourceManager::ResourceManager()
    : _items(Engine::SpriteAtlas::Load("Items")),
      _buffIcons(Engine::SpriteAtlas::Load("BuffIcons")),
      _weaponsAndTools(Engine::SpriteAtlas::Load("WeaponsAndTools")),
      _armor(Engine::SpriteAtlas::Load("Armor")),
      _drop(Engine::SpriteAtlas::Load("Drop"))
{
    for (const Submesh submesh : EnumValues<Submesh>())
        _materials[submesh] = Engine::Material::Load(ChunkletMaterialName(submesh));

    // Each file is filed under the entityId inside it, not under its file name. Two files for one
    // id throw, and no manager is made.
    for (const std::string& path : Engine::Resources::List("Settings")) {
        auto settings = std::make_shared<EntitySettings>(EntitySettings::FromJson(Engine::Resources::ReadJson(path)));
        // The pointer is copied into the map, not moved, because the message below still reads it.
        if (!_entitySettings.emplace(settings->entityId, settings).second)
            throw std::runtime_error(fmt::format("{}: {} already has settings", path, settings->entityId));
    }
}

Engine::SpritePtr ResourceManager::GetItemIcon(ItemId id) const
{
    auto icon = SpriteOf(*_items, PicturedAs(id));
    if (!icon)
        Log::Error("Can't find icon of {}", id);
    return icon;
}

Engine::SpritePtr ResourceManager::GetBuffIcon(BuffId id) const
{
    auto icon = SpriteOf(*_buffIcons, id);
    if (!icon)
        Log::Error("Can't find icon for buff {}", id);
    return icon;
}

Engine::SpritePtr ResourceManager::GetArmorSprite(ItemId id) const
{
    // Looked up by the item's own id, without PicturedAs, so each tier needs its own armor sprite.
    auto sprite = SpriteOf(*_armor, id);
    if (!sprite)
        Log::Error("Can't find sprite of {}", static_cast<int>(id));
    return sprite;
}

Engine::SpritePtr ResourceManager::GetWeaponToolSprite(ItemId id) const
{
    // Stays silent on a missing sprite, so the caller has to test for null.
    return SpriteOf(*_weaponsAndTools, id);
}

Engine::SpritePtr ResourceManager::GetDropSprite(ItemId id) const
{
    return SpriteOf(*_drop, PicturedAs(id));
}

Engine::MaterialPtr ResourceManager::GetChunkletMaterial(Submesh submesh) const
{
    const auto found = _materials.find(submesh);
    // Null stands for a submesh without an entry as well as for an entry whose material is null.
    return found != _materials.end() ? found->second : nullptr;
}

std::vector<Engine::MaterialPtr> ResourceManager::WorldMaterials()
{
    std::vector<Engine::MaterialPtr> materials;
    for (const Submesh submesh : EnumValues<Submesh>())
        materials.push_back(Engine::Material::Load(ChunkletMaterialName(submesh)));
    for (const char* name : MuralMaterials)
        materials.push_back(Engine::Material::Load(name));
    materials.push_back(Engine::Material::Load(LiquidDepthsMaterial));
    // Nulls go first, so callers need not test the entries.
    std::erase(materials, nullptr);
    // unique drops only neighbouring equals, hence the sort; "Murals" alone is listed four times.
    // The result is in order of address, so its order carries no meaning and can differ between
    // runs.
    std::ranges::sort(materials);
    materials.erase(std::ranges::unique(materials).begin(), materials.end());
    return materials;
}

const EntitySettings& ResourceManager::GetEntitySettings(EntityId id) const
{
    if (!HasEntitySettings(id))
        throw std::out_of_range(fmt::format("There are no settings for {}", id));
    // Refers into the manager's own map, so the reference must not outlive the manager.
    return *_entitySettings.at(id);
}

// Scans the table and takes the first range that holds the id; an id in none of them comes back
// unchanged.
ItemId ResourceManager::PicturedAs(ItemId id)
{
    for (const RarerTiers& tiers : SharedPictures) {
        if (id >= tiers.first && id <= tiers.last)
            return tiers.common;
    }
    return id;
}

} // namespace Quorvale
