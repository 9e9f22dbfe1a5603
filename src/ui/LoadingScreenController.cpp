/*
 * Draws the loading bar from two lists that hold one entry for each announced step. Show adds to
 * both, a report or Complete takes entries out of the pending one, and the bar shows the
 * difference in size as work done. When a report or Complete leaves nothing pending the screen
 * hides itself, so a step that is never reported keeps it up until Hide is called.
 */
#include "ui/LoadingScreenController.h"

#include "core/DontDestroyOnLoadManager.h"
#include "core/Main.h"
#include "core/Utils.h"
#include "engine/scene/Scenes.h"
#include "ui/framework/Layouts.h"
#include "ui/framework/ProgressBar.h"
#include "ui/localization/LocalizationController.h"

#include <algorithm>

namespace Quorvale {

namespace {

constexpr int BarWidth = 500;
constexpr int SplashScene = 0;

} // namespace

LoadingScreenController& LoadingScreenController::Create()
{
    auto& screen = Layouts::Make<LoadingScreenController>("LoadingScreen");
    DontDestroyOnLoadManager::DontDestroyOnLoad(screen.GetGameObject());
    return screen;
}

LoadingScreenController::LoadingScreenController(Engine::GameObject& object)
    : _progressBar(Layouts::Attach<ProgressBar>(object.Child("ProgressBar")))
{
    _progressBar.Init(ProgressBarType::Tiled, BarWidth);
    Engine::Scenes::SceneLoaded().Subscribe(*this, [this](int index) { OnSceneLoaded(index); });
}

void LoadingScreenController::Show(int count, LoadingScreenType screenType, bool removeSame)
{
    if (count < 1)
        return;
    // The saving text stays while a Save step is pending, even if other work is announced after
    // it.
    const bool saving =
        screenType == LoadingScreenType::Save || std::ranges::count(_currentProgress, LoadingScreenType::Save) > 0;
    _progressBar.UpdateText(
        Main::Instance().GetLocalizationController().GetDescription(saving ? UIText::Saving : UIText::Loading));
    _progressBar.ResetBar();
    _showed = true;
    GetGameObject().SetActive(true);

    // Finished steps count towards the bar until nothing is pending; the next Show then starts
    // from zero, and chunklets may count again.
    if (_currentProgress.empty()) {
        _totalProgress.clear();
        _uniqueChunklets.clear();
    }
    for (auto* steps : {&_totalProgress, &_currentProgress}) {
        if (removeSame)
            std::erase(*steps, screenType);
        steps->insert(steps->end(), static_cast<std::size_t>(count), screenType);
    }
}

void LoadingScreenController::Hide(int delay)
{
    if (delay > 0) {
        Utils::DeferredCall(*this, static_cast<float>(delay), [this] { Hide(); });
        return;
    }
    // Pending steps stay in their list here, but UpdateProgress ignores reports until the next
    // Show.
    _showed = false;
    GetGameObject().SetActive(false);
    _progressBar.ResetBar();
}

void LoadingScreenController::UpdateProgress(LoadingScreenType screenType, Vector2i worldPos)
{
    if (!_showed)
        return;
    if (const auto step = std::ranges::find(_currentProgress, screenType); step != _currentProgress.end()) {
        if (screenType == LoadingScreenType::RenderChunklet) {
            // A second report for the same place ends here, before it could use up another
            // chunklet's step.
            if (std::ranges::count(_uniqueChunklets, worldPos) > 0)
                return;
            _uniqueChunklets.push_back(worldPos);
        }
        _currentProgress.erase(step);
    }
    ShowProgress();
}

void LoadingScreenController::Complete(LoadingScreenType screenType)
{
    if (std::erase(_currentProgress, screenType) > 0 && _showed)
        ShowProgress();
}

void LoadingScreenController::ShowProgress()
{
    // With 5 steps announced and 3 pending this passes 2 of 5. The total is at least 1 here, since
    // Show turns away counts below 1.
    _progressBar.SetProgress(static_cast<float>(_totalProgress.size() - _currentProgress.size()),
                             static_cast<float>(_totalProgress.size()));
    if (_currentProgress.empty())
        Hide();
}

void LoadingScreenController::OnSceneLoaded(int index)
{
    if (index != SplashScene || !_showed)
        return;
    // With both lists empty, the next Show starts a fresh round.
    _totalProgress.clear();
    _currentProgress.clear();
    Hide();
}

} // namespace Quorvale
