#pragma once

#include "ui/framework/BaseWindow.h"

namespace Quorvale {

// Asks for a rating every few starts of the menu, until the player has rated or declined for good.
class RateUsWindow final : public BaseWindow {
public:
    static constexpr int TimesToShow = 3;

    explicit RateUsWindow(Engine::GameObject& object);

    // Counts a start of the menu, and opens only when it is due.
    void Show() override;

private:
    void Awake() override;

    void Vote();
};

} // namespace Quorvale
