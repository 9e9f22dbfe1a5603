#pragma once

#include "progression/achievements/AchievementList.h"
#include "progression/achievements/IAchievementController.h"
#include "services/games/IGamesService.h"

namespace Quorvale {

// Reports what the player achieves to the games service, and keeps the progress of the long goals in one file that
// all players share. A player who is signed out gets no achievements for the whole visit.
class BaseAchievementWrapper : public IAchievementController {
public:
    explicit BaseAchievementWrapper(IGamesService& service) : _service(service) {}

    bool Initialized() const final { return _initialized; }
    void Init(IPlayerClient& playerClient) override;
    std::function<void()> PrepareSave() const final;
    void Load() final;

    const Achievements& GetAchievements() const { return _achievements; }

protected:
    Achievements _achievements;
    Engine::Tracked _life;

private:
    void OnAchievmentsLoaded(std::span<const AchievementState> states);
    void OnAchievementStatusChanged(Achievement& achievement);

    IGamesService& _service;
    bool _initialized = false;
    bool _progressUnread = false; // the file is there but could not be opened, and so is not written over
};

} // namespace Quorvale
