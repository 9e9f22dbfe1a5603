#pragma once

#include "engine/base/Handle.h"
#include "engine/scene/Behaviour.h"
#include "player/IPlayerClient.h"
#include "ui/Toolkit.h"

#include <functional>
#include <string_view>

namespace Quorvale {

namespace Engine::Ui {
class Dropdown;
}

// A panel of developer's controls that act on the player it was given.
class DebugPanel : public Engine::Behaviour {
public:
    void Init(IPlayerClient& playerClient) { _playerClient = playerClient; }

protected:
    // The action is left out while there is no player.
    void OnClick(Engine::GameObject& panel, std::string_view button, std::function<void(IPlayerClient&)> action);

private:
    Engine::Handle<IPlayerClient> _playerClient;
};

class DebugBackpack final : public DebugPanel {
public:
    explicit DebugBackpack(Engine::GameObject& object);

private:
    void AddChosenItem(IPlayerClient& player) const;

    Ui::Dropdown& _dropdownId;
    Ui::Dropdown& _dropdownCount;
};

class DebugSpawner final : public DebugPanel {
public:
    explicit DebugSpawner(Engine::GameObject& object);

private:
    Ui::Dropdown& _dropdown;
};

class DebugTeleport final : public DebugPanel {
public:
    explicit DebugTeleport(Engine::GameObject& object);

private:
    void Teleport(IPlayerClient& player) const;

    Ui::InputField& _xInputField;
    Ui::InputField& _yInputField;
};

// Counts pooled meshes, queued tasks and creatures.
class DebugThread final : public DebugPanel {
public:
    explicit DebugThread(Engine::GameObject& object);

private:
    void Count();

    Ui::Text& _text;
};

class DebugWeather final : public DebugPanel {
public:
    explicit DebugWeather(Engine::GameObject& object);
};

} // namespace Quorvale
