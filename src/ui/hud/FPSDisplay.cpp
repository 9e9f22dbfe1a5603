/*
 * Moves an arrow along a scale to show the frame rate. Awake applies the stored setting and
 * follows its changes, and ApplySetting subscribes Measure to the frame event only while the gauge
 * is shown.
 */
#include "ui/hud/FPSDisplay.h"

#include "core/IFrameEvents.h"
#include "core/Main.h"
#include "engine/base/Time.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "persistence/settings/PrefsManager.h"

namespace Quorvale {

namespace {

constexpr float Smoothing = 0.1f;
// The arrow travels 108 units for 60 frames a second, or 1.8 for each.
constexpr float UnitsPerFps = 108.0f / 60;

} // namespace

FPSDisplay::FPSDisplay(Engine::GameObject& object)
    : _fpsArrow(Ui::Find<Ui::RectTransform>(object, "Arrow")),
      _fpsBack(object.Child("Back")),
      _fps60(object.Child("Fps60"))
{
}

void FPSDisplay::Awake()
{
    _fps60.SetActive(true);
    BoolPrefComponent& setting = Main::Instance().GetPrefsManager().ShowFPSComponent;
    ApplySetting(setting.Get());
    setting.ValueChanged.Subscribe(*this, [this](bool shown) { ApplySetting(shown); });
}

void FPSDisplay::ApplySetting(bool shown)
{
    _onUpdate =
        shown ? Main::Instance().GetFrameEvents().OnUpdate.Subscribe([this] { Measure(); }) : Engine::Connection();
    _fpsArrow.GetGameObject().SetActive(shown);
    _fpsBack.SetActive(shown);
}

void FPSDisplay::Measure()
{
    const float delta = Engine::Time::Delta();
    // Zero means no sample yet, so the first is taken whole. Later ones count for a tenth: 0.020
    // followed by 0.030 gives 0.021.
    _deltaTime = _deltaTime > 0 ? Math::Lerp(_deltaTime, delta, Smoothing) : delta;
    // A smoothed time of 1/30 second puts the arrow at 54.
    _fpsArrow.anchoredPosition.x = UnitsPerFps / _deltaTime;
}

} // namespace Quorvale
