/*
 * Shows one running effect as a pooled icon. Init binds the viewer to a consumable, follows its
 * duration and raises EffectEnded when that runs out. Dispose unbinds it and returns it to the
 * pool, so each use needs an Init of its own.
 */
#include "ui/hud/EffectViewer.h"

#include "core/Main.h"
#include "core/assets/ResourceManager.h"
#include "core/pools/PoolManager.h"
#include "creatures/effects/Consumable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/GameUI.h"
#include "ui/framework/Layouts.h"
#include "ui/localization/LocalizationController.h"

namespace Quorvale {

EffectViewer* EffectViewer::CreatePooled()
{
    return &Layouts::Make<EffectViewer>("BuffIcon");
}

EffectViewer::EffectViewer(Engine::GameObject& object)
    : _icon(Ui::Find<Ui::Image>(object, "Icon")),
      _filled(Ui::Find<Ui::Image>(object, "Filled")),
      _button(object.RequireComponent<Ui::Button>())
{
}

void EffectViewer::Init(std::shared_ptr<Consumable> consumable)
{
    _consumable = std::move(consumable);
    const BuffId buffId = _consumable->Properties().buffId;
    // The object is renamed for each use, since a pooled one still bears the last effect's name.
    GetGameObject().SetName(std::string(EnumName(buffId)));
    _icon.SetSprite(Main::Instance().GetResourceManager().GetBuffIcon(buffId));
    // A buff without an icon hides the image instead of drawing it with no sprite.
    _icon.SetEnabled(_icon.GetSprite() != nullptr);
    // The event tells only of later changes, so the present duration is shown here.
    ShowDuration(_consumable->Duration(), _consumable->Properties().totalDuration);

    _consumable->DurationChanged.Subscribe(*this, [this](int duration, int totalDuration) {
        ShowDuration(duration, totalDuration);
        if (duration <= 0)
            EffectEnded.Raise(*this);
    });
    _button.Clicked.Subscribe(*this, [buffId] {
        GameUI::Instance()->ShowAlert(nullptr, Main::Instance().GetLocalizationController().GetDescription(buffId),
                                      InfoView::AboveHotbar);
    });
}

void EffectViewer::Dispose()
{
    // Old subscribers must go before the viewer is pooled, or they would hear of its next effect
    // too.
    EffectEnded.Clear();
    _consumable.reset();
    Main::Instance().GetPoolManager().Put(*this);
}

void EffectViewer::ShowDuration(int duration, int totalDuration)
{
    // With 5 of 20 left the fill is 0.25. A total of 0 gives a full icon instead of a division by
    // zero.
    _filled.fillAmount =
        totalDuration > 0 ? Math::Clamp01(static_cast<float>(duration) / static_cast<float>(totalDuration)) : 1;
}

} // namespace Quorvale
