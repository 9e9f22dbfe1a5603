/*
 * Puts the build's formatted version into the text on its own object once, at its start, and does
 * nothing if there is no text.
 */
#include "ui/framework/VersionComponent.h"

#include "core/assets/BuildSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace Quorvale {

void VersionComponent::Start()
{
    if (auto* version = GetGameObject().GetComponent<Engine::Ui::Text>())
        version->SetText(BuildSettings::Instance().FormattedVersion());
}

} // namespace Quorvale
