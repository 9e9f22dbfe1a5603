#pragma once

#include "engine/base/Event.h"
#include "engine/scene/Behaviour.h"
#include "services/games/IGamesService.h"

namespace Quorvale {

class Toast;

// Stands in for a games service with a profile in the save folder, which signs in unless the service settings say
// otherwise. Its achievements are those of "Tables/Achievements.json".
class LocalGamesService final : public Engine::Behaviour, public IGamesService {
public:
    // Made on first use; it survives scene loads.
    static LocalGamesService& Instance();

    // The service has no screen of its own: the menu shows the list.
    Engine::Event<> ListRequested;

    bool SignedIn() const override;
    void SignIn(const Asker& asker, OnSuccess answer) override;
    std::vector<std::string> AchievementIds() const override;
    void LoadAchievements(const Asker& asker, std::function<void(std::span<const AchievementState>)> answer) override;
    void LoadAchievementDescriptions(const Asker& asker,
                                     std::function<void(std::span<const AchievementDescription>)> answer) override;
    void Unlock(std::string_view id, const Asker& asker, OnSuccess answer) override;
    void SetStepsAtLeast(std::string_view id, int steps, const Asker& asker, OnSuccess answer) override;
    void ShowAchievements() override { ListRequested.Raise(); }

    // In step with each other.
    std::span<const AchievementDescription> Descriptions() const { return _descriptions; }
    std::span<const AchievementState> States() const { return _states; }

private:
    void Awake() override;

    void ReadProfile();
    void WriteProfile() const;
    bool Advance(std::string_view id, std::optional<int> steps);
    void Announce(const AchievementDescription& description);

    std::vector<AchievementDescription> _descriptions;
    std::vector<AchievementState> _states;
    Toast* _toast = nullptr;
    bool _signedIn = false;
};

} // namespace Quorvale
