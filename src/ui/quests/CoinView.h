#pragma once

#include "core/IPoolable.h"
#include "engine/base/Event.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "ui/Toolkit.h"

namespace Quorvale {

// A coin that flies across the interface in an arc, after a random wait.
class CoinView final : public Engine::Behaviour, public IPoolable {
public:
    static constexpr PoolPolicy Pooling{.startCapacity = 20, .maxCapacity = 20};
    static CoinView* CreatePooled();

    explicit CoinView(Engine::GameObject& object);

    // Going back to the pool ends all subscriptions to it.
    Engine::Event<CoinView&> MovementCompleted;

    // Both ends must outlast the flight.
    void MoveTo(Engine::GameObject& parent, const Ui::RectTransform& start, const Ui::RectTransform& finish);

    void OnPutToPool() override { MovementCompleted.Clear(); }

private:
    Engine::Routine Fly(const Ui::RectTransform* start, const Ui::RectTransform* finish);

    Ui::Image& _image;
};

} // namespace Quorvale
