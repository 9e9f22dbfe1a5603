#pragma once

#include "engine/base/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"

namespace Quorvale {

namespace Engine {
class SpriteRenderer;
}
class Item;
class ParticlesGO;

enum class VisualizerType { None, SwingWeapon, SwingItem, ShortSwoard, Canon, Spear, Bow, Torch, Umbrella };

// How a kind of item lies in a hand that hangs straight down.
struct ItemInHandSettings {
    VisualizerType type = VisualizerType::None;
    Vector2 position{0, 0};
    float rotation = 0; // degrees
    float scale = 1;
};

// The picture of the held item. Its object hangs from a hand.
class ItemInHandVisualizer final : public Engine::Behaviour {
public:
    static ItemInHandSettings GetSettings(const Item* item);

    VisualizerType Type() const { return _type; }
    // Null empties the hand. The item starts hidden, unless it is a torch.
    void SetItem(const Item* item);

    void Enable();
    // A torch stays in sight.
    void Disable();
    // Lights or puts out the flame of a torch.
    void UpdateItemState(bool showParticles);

    Engine::SpriteRenderer& ItemRenderer() const { return *_itemRenderer; }

private:
    void Awake() override;

    VisualizerType _type = VisualizerType::None;
    Engine::SpriteRenderer* _itemRenderer = nullptr;
    Engine::Handle<ParticlesGO> _itemParticle;
};

} // namespace Quorvale
