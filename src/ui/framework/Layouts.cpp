#include "ui/framework/Layouts.h"

#include "engine/ui/Image.h"
#include "progression/tutorial/UITutorialTarget.h"
#include "services/AdvertisingPositioning.h"
#include "ui/framework/MyButton.h"
#include "ui/framework/NarrowFit.h"
#include "ui/framework/SafeZoneHelper.h"
#include "ui/framework/UprightPlace.h"
#include "ui/framework/VersionComponent.h"
#include "ui/localization/TextLocalizationComponent.h"
#include "ui/slots/MyToggle.h"
#include "ui/sound/ButtonClickSound.h"

namespace Quorvale {

namespace {

using Engine::GameObject;
using Engine::Json;

constexpr Ui::LayoutKey GameKeys[] = {
    {"key",
     [](GameObject& object, const Json& key) { object.AddComponent<TextLocalizationComponent>(key.AsEnum<UIText>()); }},
    {"version", [](GameObject& object, const Json&) { object.AddComponent<VersionComponent>(); }},
    {"safeCorner",
     [](GameObject& object, const Json& corner) { object.AddComponent<SafeZoneHelper>(corner.AsEnum<Corner>()); }},
    {"click", [](GameObject& object,
                 const Json& name) { object.AddComponent<ButtonClickSound>(name.IsString() ? name.AsString() : ""); }},
    {"bannerRoom", [](GameObject& object, const Json&) { object.AddComponent<AdvertisingPositioning>(); }},
    {"portrait", [](GameObject& object, const Json& upright) { UprightPlace::Add(object, upright); }},
    {"narrow",
     [](GameObject& object, const Json& fit) {
         object.AddComponent<NarrowFit>(fit[0].AsFloat(), fit[1].AsFloat(), fit[2].AsFloat());
     }},
    {"tutorialTarget",
     [](GameObject& object, const Json& marker) {
         const auto parts = marker.Elements();
         object.AddComponent<UITutorialTarget>(UITargetData{Ui::RectTransform::Of(object), parts.at(1).AsEnum<Pivot>(),
                                                            parts.at(0).AsEnum<TutorialUITarget>()});
     }},
    {"repeat", [](GameObject& object, const Json& seconds) { object.AddComponent<MyButton>(seconds.AsFloat()); }},
    {"slotToggle",
     [](GameObject& object, const Json& highlight) {
         object.AddComponent<MyToggle>(&Ui::Find<Ui::Image>(object, highlight.AsString()));
     }},
};

} // namespace

GameObject& Layouts::Build(std::string_view name, GameObject* parent)
{
    return Ui::BuildLayout(name, parent, GameKeys);
}

} // namespace Quorvale
