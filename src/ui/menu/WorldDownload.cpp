/*
 * Holds back entry into a world until its data parts have arrived. Each frame the parts are asked
 * for again and their progress is averaged for the loading bar; the routine then ends in exactly
 * one of its two callbacks.
 */
#include "ui/menu/WorldDownload.h"

#include "core/Main.h"
#include "engine/files/DataParts.h"
#include "persistence/PathHelper.h"
#include "ui/ILoadingScreen.h"

#include <algorithm>
#include <cmath>

namespace Quorvale {
namespace {

// The loading screen's bar moves by whole steps.
constexpr int DownloadSteps = 50;

struct Downloaded {
    float fraction = 1;
    bool failed = false;
};

Downloaded Ask(const std::vector<std::string>& parts)
{
    Downloaded all;
    float sum = 0;
    for (const std::string& part : parts) {
        const Engine::DataParts::Progress progress = Engine::DataParts::Want(part);
        all.failed |= progress.failed;
        // A part that is not ready counts for at most 0.99, so the average reaches 1 only when all
        // are ready. With one ready and one fully fetched but not ready, it is 0.995.
        sum += progress.Ready() ? 1.0f : std::min(progress.fraction, 0.99f);
    }
    all.fraction = parts.empty() ? 1 : sum / static_cast<float>(parts.size());
    return all;
}

} // namespace

std::vector<std::string> WorldParts(std::int64_t seed)
{
    return {"game", PathHelper::TemplateFolderName(PathHelper::GetRndBasedOnSeed(seed))};
}

// The parameters are taken by value because the routine goes on after its caller has returned.
Engine::Routine EnterOnceDownloaded(std::vector<std::string> parts, std::function<void()> enter,
                                    std::function<void()> failed)
{
    Downloaded downloaded = Ask(parts);
    if (downloaded.fraction < 1 && !downloaded.failed) {
        ILoadingScreen& loadingScreen = Main::Instance().GetLoadingScreen();
        loadingScreen.Show(DownloadSteps, LoadingScreenType::LoadGameComponents);
        int reported = 0;
        while (downloaded.fraction < 1 && !downloaded.failed) {
            // The last step stays pending until `enter` has announced its own, so that the screen stays up.
            const int due =
                std::min(static_cast<int>(std::floor(downloaded.fraction * DownloadSteps)), DownloadSteps - 1);
            // Reports only the steps still owed: at a fraction of 0.5, 25 are due, so after 20
            // reported five more follow. If the fraction falls, nothing is taken back.
            for (; reported < due; ++reported)
                loadingScreen.UpdateProgress(LoadingScreenType::LoadGameComponents);
            co_await Engine::NextFrame{};
            downloaded = Ask(parts);
        }
        if (!downloaded.failed)
            enter();
        loadingScreen.Complete(LoadingScreenType::LoadGameComponents);
    } else if (!downloaded.failed) {
        enter();
    }
    if (downloaded.failed)
        failed();
}

} // namespace Quorvale
