#pragma once

#include "engine/base/Tracked.h"
#include "ui/localization/UIText.h"

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace Quorvale {

struct AchievementDescription {
    std::string id;
    UIText name = UIText::None;
    UIText goal = UIText::None;
    std::string icon; // "<Atlas>/<name>"
    int steps = 0;    // that complete it, if it counts any
};

struct AchievementState {
    std::string id;
    bool completed = false;
    int steps = 0;
};

// What the game needs of a platform's games service. Answers come in a later frame, on the main thread, in the order
// asked, and only while the asker's life lasts.
class IGamesService {
public:
    using Asker = Engine::Tracked;
    using OnSuccess = std::function<void(bool)>;

    virtual ~IGamesService() = default;

    virtual bool SignedIn() const = 0;
    virtual void SignIn(const Asker& asker, OnSuccess answer) = 0;

    // The service's names for the game's achievements, in the game's order.
    virtual std::vector<std::string> AchievementIds() const = 0;
    virtual void LoadAchievements(const Asker& asker,
                                  std::function<void(std::span<const AchievementState>)> answer) = 0;
    virtual void LoadAchievementDescriptions(const Asker& asker,
                                             std::function<void(std::span<const AchievementDescription>)> answer) = 0;
    virtual void Unlock(std::string_view id, const Asker& asker, OnSuccess answer) = 0;
    virtual void SetStepsAtLeast(std::string_view id, int steps, const Asker& asker, OnSuccess answer) = 0;
    virtual void ShowAchievements() = 0;
};

} // namespace Quorvale
