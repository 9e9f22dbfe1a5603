#pragma once

#include "catalogue/ids/EntityId.h"
#include "engine/graphics/Sprite.h"
#include "engine/scene/Behaviour.h"

namespace Quorvale {

namespace Engine {
class Camera;
}
class EntityGO;

// Takes portraits of creatures, by posing a pooled view before a camera of its own.
class ScreenMaker final : public Engine::Behaviour {
public:
    static constexpr int TEXTURE_SIZE = 512;

    // A new sprite on every call; null for a kind that has no view.
    Engine::SpritePtr MakeIcon(EntityId id);

    // The part of the photograph kept for a creature of this size: half as large again, as far as that fits.
    static Rect Crop(Vector2 creatureSize);

private:
    void Awake() override;

    Engine::TexturePtr TakePhoto(EntityGO& view, Vector2 creatureSize);

    Engine::Camera* _cam = nullptr;
};

} // namespace Quorvale
