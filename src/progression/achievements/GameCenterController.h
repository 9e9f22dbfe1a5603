#pragma once

#include "engine/base/Event.h"

namespace Quorvale {

class IGamesService;
class IMainInstance;

// Signs the player in to the games service. Each start of the menu makes a new one, and so tries again.
class GameCenterController final {
public:
    GameCenterController(IMainInstance& mainInstance, IGamesService& service);

    // The result of an attempt to sign in.
    Engine::Event<bool> Connected;

    void Connect();
    bool IsConnected() const;
    void ShowAchievements();

    IGamesService& Service() const { return _service; }

private:
    IMainInstance& _mainInstance;
    IGamesService& _service;
    Engine::Tracked _life;
};

} // namespace Quorvale
