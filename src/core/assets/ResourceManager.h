#pragma once

#include "catalogue/ids/BuffId.h"
#include "catalogue/ids/EntityId.h"
#include "catalogue/ids/ItemId.h"
#include "catalogue/ids/Submesh.h"

#include <array>
#include <map>
#include <memory>
#include <vector>

namespace Quorvale {

struct EntitySettings;

namespace Engine {
class Material;
class SpriteAtlas;
struct Sprite;
} // namespace Engine

// The pictures of items and effects, the world's materials and the creatures' settings, by id. Read-only once made.
class ResourceManager final {
public:
    using SpritePtr = std::shared_ptr<const Engine::Sprite>;

    ResourceManager();

    // A missing picture gives null; for these three it is also logged.
    SpritePtr GetItemIcon(ItemId id) const;
    SpritePtr GetBuffIcon(BuffId id) const;
    SpritePtr GetArmorSprite(ItemId id) const;

    SpritePtr GetWeaponToolSprite(ItemId id) const;
    SpritePtr GetDropSprite(ItemId id) const;

    std::shared_ptr<Engine::Material> GetChunkletMaterial(Submesh submesh) const;
    // What chunklets draw with beside their submeshes' materials: the murals', by MuralLayer, and the liquids' depths.
    static constexpr std::array<const char*, 9> MuralMaterials{"WallMurals", "Murals",         "Murals",
                                                               "LavaCrust",  "Murals",         "SolidMurals",
                                                               "Murals",     "Chunklets/Mask", "WaterRipples"};
    static constexpr const char* LiquidDepthsMaterial = "LiquidDepths";
    // Every material that chunklets draw with: their submeshes', the murals' and the liquids' depths. Needs no
    // manager, so that they can be made ready before one is.
    static std::vector<std::shared_ptr<Engine::Material>> WorldMaterials();

    bool HasEntitySettings(EntityId id) const { return _entitySettings.contains(id); }
    // Throws for a kind that has none.
    const EntitySettings& GetEntitySettings(EntityId id) const;

    // Rings and boots of every rarity share the pictures of the common one.
    static ItemId PicturedAs(ItemId id);

private:
    using Atlas = std::shared_ptr<const Engine::SpriteAtlas>;

    Atlas _items, _buffIcons, _weaponsAndTools, _armor, _drop;
    std::map<Submesh, std::shared_ptr<Engine::Material>> _materials;
    std::map<EntityId, std::shared_ptr<const EntitySettings>> _entitySettings;
};

} // namespace Quorvale
