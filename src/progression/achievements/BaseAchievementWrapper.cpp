#include "progression/achievements/BaseAchievementWrapper.h"

#include "engine/base/Log.h"
#include "persistence/DoubleBuffer.h"
#include "persistence/PathHelper.h"
#include "persistence/SaveError.h"

#include <algorithm>

namespace Quorvale {

namespace {

constexpr std::uint8_t LeadByte = 0;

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
    Load();
    _service.LoadAchievements(_life, [this](auto states) { OnAchievmentsLoaded(states); });
    _service.LoadAchievementDescriptions(_life, [this](auto descriptions) { _initialized = !descriptions.empty(); });
}

void BaseAchievementWrapper::OnAchievmentsLoaded(std::span<const AchievementState> states)
{
    for (const AchievementState& state : states) {
        const auto found = std::ranges::find(_achievements, state.id, &Achievement::Id);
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
    SaveBytes content;
    ByteWriter writer(content);
    writer.Byte(LeadByte);
    writer.Count(static_cast<std::size_t>(std::ranges::count_if(_achievements, &Achievement::KeepsRecord)));
    for (const auto& achievement : _achievements)
        achievement->Serialize(writer);
    return [content = std::move(content)] { Utils::DoubleBufferSerialization(ProgressPath(), content); };
}

void BaseAchievementWrapper::Load()
{
    if (_achievements.empty())
        return;
    _progressUnread = !Log::Guard("reading the achievements", [this] {
        Utils::ReadOrSetAside(ProgressPath(), [this](SaveView content) { ReadRecords(content); });
    });
}

// Stops at a record that is damaged or that nobody claims, and keeps what came before.
void BaseAchievementWrapper::ReadRecords(SaveView content)
{
    ByteReader reader(content);
    reader.Skip(sizeof LeadByte);
    int count = reader.Int32();
    const auto claims = [&reader](const auto& achievement) { return achievement->Deserialize(reader); };
    try {
        while (count > 0 && std::ranges::any_of(_achievements, claims))
            --count;
    } catch (const DamagedSaveError& error) {
        Log::Warning("Some progress towards the achievements is lost: {}", error.what());
    }
}

} // namespace Quorvale
