/*
 * Connects the achievements with the games service and with the progress file. Init makes the
 * list, fills in the stored progress and then sends two requests. The answer with the states
 * activates what is not yet completed and subscribes to its changes; the one with the descriptions
 * sets `_initialized`, without which nothing is reported or saved.
 */
#include "progression/achievements/BaseAchievementWrapper.h"

#include "engine/base/Log.h"
#include "persistence/DoubleBuffer.h"
#include "persistence/PathHelper.h"
#include "progression/achievements/AchievementsFile.h"

#include <algorithm>

namespace Quorvale {

namespace {

std::filesystem::path ProgressPath()
{
    return PathHelper::SavePath() / "achievements";
}

} // namespace

void BaseAchievementWrapper::Init(IPlayerClient& playerClient)
{
    if (!_service.SignedIn() || !_achievements.empty())
        return;
    _achievements = MakeAchievements(_service.AchievementIds(), playerClient);
    // Stored progress goes in before any state can activate an achievement, so a report starts
    // from the old count.
    Load();
    _service.LoadAchievements(_life, [this](auto states) { OnAchievmentsLoaded(states); });
    _service.LoadAchievementDescriptions(_life, [this](auto descriptions) { _initialized = !descriptions.empty(); });
}

void BaseAchievementWrapper::OnAchievmentsLoaded(std::span<const AchievementState> states)
{
    for (const AchievementState& state : states) {
        const auto found = std::ranges::find(_achievements, state.id, &Achievement::Id);
        // Ids that the list does not know are skipped. An achievement that the service does not
        // mention stays inactive.
        if (found == _achievements.end())
            continue;
        (*found)->SetState(!state.completed);
        if (!state.completed)
            (*found)->StatusChanged.Subscribe(_life,
                                              [this](Achievement& changed) { OnAchievementStatusChanged(changed); });
    }
}

void BaseAchievementWrapper::OnAchievementStatusChanged(Achievement& achievement)
{
    if (!_initialized)
        return;
    // Whether it is done is settled when the report is sent, not when the answer comes: 4990 of
    // 5000 stays active even if accepted. A goal without steps has 0 of 0 and counts as done. A
    // refused report leaves it active.
    const auto retire = [&achievement, done = achievement.Progress() >= achievement.Goal()](bool accepted) {
        if (accepted && done)
            achievement.SetState(false);
    };
    if (achievement.Progress() != 0)
        _service.SetStepsAtLeast(achievement.Id(), achievement.Progress(), _life, retire);
    else
        _service.Unlock(achievement.Id(), _life, retire);
}

std::function<void()> BaseAchievementWrapper::PrepareSave() const
{
    if (!_initialized || _progressUnread)
        return [] {};
    return [content = AchievementsFile::Encode(_achievements)] {
        Utils::DoubleBufferSerialization(ProgressPath(), content);
    };
}

void BaseAchievementWrapper::Load()
{
    // Before Init there is no achievement to claim a record.
    if (_achievements.empty())
        return;
    _progressUnread = !Log::Guard("reading the achievements", [this] {
        Utils::ReadOrSetAside(ProgressPath(),
                              [this](SaveView content) { AchievementsFile::Decode(content, _achievements); });
    });
}

} // namespace Quorvale
