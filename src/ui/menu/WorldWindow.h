#pragma once

#include "ui/menu/SaveListWindow.h"

#include <optional>

namespace Quorvale {

// The saved worlds. Choosing one enters it with the player who is registered with the world.
class WorldWindow final : public SaveListWindow {
public:
    explicit WorldWindow(Engine::GameObject& object);

    Engine::Event<> NewWorldClicked;
    Engine::Event<const WorldData&> WorldDeleteRequested;

    // Leaves the menu, under the loading screen, for the world that `load` answers. False, with the menu as it was,
    // when it answers none.
    static bool EnterWorld(const std::function<std::optional<WorldData>()>& load);

    void Show() override;

private:
    void OnWorldChosen(int worldId);
};

} // namespace Quorvale
