#pragma once

#include "core/IPoolable.h"
#include "engine/base/Event.h"
#include "engine/scene/Behaviour.h"
#include "ui/Toolkit.h"

#include <memory>

namespace Quorvale {

class Consumable;

// The icon of a running effect. It drains as the effect runs out, and a tap tells what it does.
class EffectViewer final : public Engine::Behaviour, public IPoolable {
public:
    static constexpr PoolPolicy Pooling{.startCapacity = 3, .maxCapacity = 10};
    static EffectViewer* CreatePooled();

    explicit EffectViewer(Engine::GameObject& object);

    Engine::Event<EffectViewer&> EffectEnded;

    void Init(std::shared_ptr<Consumable> consumable);
    const Consumable* GetConsumable() const { return _consumable.get(); }
    // Returns it to the pool and ends all subscriptions to it.
    void Dispose() override;

private:
    void ShowDuration(int duration, int totalDuration);

    Ui::Image& _icon;
    Ui::Image& _filled;
    Ui::Button& _button;
    std::shared_ptr<Consumable> _consumable;
};

} // namespace Quorvale
