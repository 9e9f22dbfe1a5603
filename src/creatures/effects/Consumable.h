#pragma once

#include "catalogue/ItemProperties.h"
#include "catalogue/ids/ItemId.h"
#include "engine/base/Event.h"

#include <cstdint>
#include <memory>

namespace Quorvale {

class ILivingCreature;
class IMainInstance;

// One effect on one creature: a potion just drunk, a campfire's warmth, the flames caught from lava.
class Consumable {
public:
    // The effect of that item, with so many ticks to run. Null for an id that has none.
    static std::shared_ptr<Consumable> Make(ItemId itemId, int duration);

    Consumable(ItemId itemId, const ConsumableProperties& properties, int duration)
        : _itemId(itemId), _properties(properties), _duration(duration)
    {
    }
    virtual ~Consumable() = default;

    // Of the same kind and as far gone, without the subscribers.
    std::shared_ptr<Consumable> Clone() const;

    ItemId GetItemId() const { return _itemId; }
    const ConsumableProperties& Properties() const { return _properties; }
    int Duration() const { return _duration; } // ticks left
    // Ended, and waiting to be taken out of its manager.
    bool Disposed() const { return _disposed; }

    // The creature owns its effects; do not use this on one kept beyond that.
    ILivingCreature* Target() const { return _target; }
    void SetTarget(ILivingCreature& target) { _target = &target; }

    // Does what the effect does at once. False when it can do nothing for this creature.
    bool Apply(ILivingCreature& target, IMainInstance& mainInstance);
    void Reset() { _duration = _properties.totalDuration; }
    void Remove();
    virtual void Tick(std::int64_t tick);

    Engine::Event<int, int> DurationChanged; // (left, total)

protected:
    virtual bool TakeEffect(ILivingCreature&, IMainInstance&) { return true; }

private:
    ItemId _itemId;
    ConsumableProperties _properties;
    int _duration;
    bool _disposed = false;
    ILivingCreature* _target = nullptr;
};

} // namespace Quorvale
