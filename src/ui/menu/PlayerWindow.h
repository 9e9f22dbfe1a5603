#pragma once

#include "ui/menu/SaveListWindow.h"

namespace Quorvale {

// The saved players.
class PlayerWindow final : public SaveListWindow {
public:
    explicit PlayerWindow(Engine::GameObject& object);

    Engine::Event<const PlayerData&> PlayerSelected;        // already registered with the world
    Engine::Event<const PlayerData&> CreatePlayerRequested; // a fresh record, neither named nor saved
    Engine::Event<const PlayerData&> PlayerDeleteRequested;

    void Show() override;
};

} // namespace Quorvale
