/*
 * Builds the game's interface objects from named layouts. Build hands the engine a table that ties
 * each of the game's own layout keys to a small function, which adds the matching behaviour to the
 * object with settings read from the key's JSON value. Prepare is a routine that asks the layout
 * library for a list of layouts beforehand and spreads that work over frames.
 */
#include "ui/framework/Layouts.h"

#include "engine/ui/Image.h"
#include "engine/ui/LayoutLibrary.h"
#include "engine/ui/Toolkit.h"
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

#include <chrono>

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
         // The value is a list in the order width, scale, content.
         object.AddComponent<NarrowFit>(fit[0].AsFloat(), fit[1].AsFloat(), fit[2].AsFloat());
     }},
    {"tutorialTarget",
     [](GameObject& object, const Json& marker) {
         // The layout lists the target first and the pivot second, while UITargetData takes the
         // pivot before the target.
         const auto parts = marker.Elements();
         object.AddComponent<UITutorialTarget>(UITargetData{Ui::RectTransform::Of(object), parts.at(1).AsEnum<Pivot>(),
                                                            parts.at(0).AsEnum<TutorialUITarget>()});
     }},
    {"repeat", [](GameObject& object, const Json& seconds) { object.AddComponent<MyButton>(seconds.AsFloat()); }},
    {"slotToggle",
     [](GameObject& object, const Json& highlight) {
         // The image is looked up while the key is applied, so it has to exist by then.
         object.AddComponent<MyToggle>(&Ui::Find<Ui::Image>(object, highlight.AsString()));
     }},
};

} // namespace

// The span only views the caller's names, so they must outlive the routine, which reads them again
// after each wait.
Engine::Routine Layouts::Prepare(std::span<const std::string_view> names)
{
    // A frame's share, at full speed: a phone's slower processor takes some times as long.
    constexpr auto Share = std::chrono::milliseconds(3);
    auto began = std::chrono::steady_clock::now();
    for (const std::string_view name : names) {
        // The time is checked between layouts, so one long layout can overrun the share. With
        // layouts of 2 ms each, the checks come at 0, 2 and 4 ms, and two are fetched before the
        // wait.
        if (std::chrono::steady_clock::now() - began > Share) {
            co_await Engine::NextFrame{};
            // Without a new start time, each later layout would wait for a frame of its own.
            began = std::chrono::steady_clock::now();
        }
        Engine::Ui::Toolkit::Instance().Layouts().Get(name);
    }
}

GameObject& Layouts::Build(std::string_view name, GameObject* parent)
{
    return Ui::BuildLayout(name, parent, GameKeys);
}

} // namespace Quorvale
