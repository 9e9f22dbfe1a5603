#pragma once

#include <functional>

namespace Quorvale {

class IPlayerClient;

// The achievements of one visit to a world.
class IAchievementController {
public:
    virtual ~IAchievementController() = default;

    // The games service has answered; until then nothing is reported or saved.
    virtual bool Initialized() const = 0;
    // After the tutorial, if there is one, has started.
    virtual void Init(IPlayerClient& playerClient) = 0;
    // Copies the progress, and returns the job that writes the copy.
    [[nodiscard]] virtual std::function<void()> PrepareSave() const = 0;
    void Save() const { PrepareSave()(); }
    // Gives the achievements their stored progress. Init does so too.
    virtual void Load() = 0;
};

} // namespace Quorvale
