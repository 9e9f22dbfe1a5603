/*
 * Adds nothing to BaseWindow but the choice of its button, the child named "BackButton".
 */
#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "ui/framework/BaseWindow.h"

namespace Quorvale {

class CreditsWindow final : public BaseWindow {
public:
    explicit CreditsWindow(Engine::GameObject& object) : BaseWindow(&Ui::Find<Ui::Button>(object, "BackButton")) {}
};

} // namespace Quorvale
