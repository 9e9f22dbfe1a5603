#pragma once

#include "engine/scene/Behaviour.h"
#include "ui/ILoadingScreen.h"
#include "ui/Toolkit.h"

#include <vector>

namespace Quorvale {

class ProgressBar;

// The loading overlay. It survives scene loads, so that it can cover them.
class LoadingScreenController final : public Engine::Behaviour, public ILoadingScreen {
public:
    static LoadingScreenController& Create();

    explicit LoadingScreenController(Engine::GameObject& object);

    void Show(int count, LoadingScreenType screenType, bool removeSame = false) override;
    void Hide(int delay = 0) override;
    void UpdateProgress(LoadingScreenType screenType, Vector2i worldPos = {}) override;
    void Complete(LoadingScreenType screenType) override;
    bool IsShown() const override { return _showed; }

private:
    void OnSceneLoaded(int index);
    void ShowProgress();

    ProgressBar& _progressBar;
    // One entry a step: those announced since nothing was pending, and those still pending.
    std::vector<LoadingScreenType> _totalProgress;
    std::vector<LoadingScreenType> _currentProgress;
    std::vector<Vector2i> _uniqueChunklets;
    bool _showed = false;
};

} // namespace Quorvale
