/*
 * Adds and removes the icons of running effects as children of its own object. It keeps no list:
 * the children are the record, and an icon leaves either when its effect ends or when RemoveEffect
 * finds it.
 */
#include "ui/hud/EffectWindow.h"

#include "core/Main.h"
#include "core/pools/PoolManager.h"
#include "creatures/effects/Consumable.h"
#include "engine/scene/GameObject.h"
#include "ui/hud/EffectViewer.h"

namespace Quorvale {

void EffectWindow::AddEffect(std::shared_ptr<Consumable> consumable)
{
    if (consumable->Properties().buffId == BuffId::None)
        return;
    EffectViewer& viewer = *Main::Instance().GetPoolManager().Get<EffectViewer>();
    viewer.GetGameObject().SetParent(&GetGameObject());
    // Subscribed anew for each use, because Dispose clears the event.
    viewer.EffectEnded.Subscribe(*this, [](EffectViewer& ended) { ended.Dispose(); });
    viewer.Init(std::move(consumable));
}

void EffectWindow::RemoveEffect(const Consumable& consumable)
{
    for (EffectViewer* viewer : GetGameObject().GetComponentsInChildren<EffectViewer>()) {
        // Compared by address, so two effects with the same buff stay apart.
        if (viewer->GetConsumable() == &consumable)
            viewer->Dispose();
    }
}

} // namespace Quorvale
