/*
 * Keeps the achievements in two vectors, descriptions from the table and states beside them at the
 * same index. Signing in lays the saved profile over the states; until that succeeds, reports of
 * progress are refused. Unlock and SetStepsAtLeast both go through Advance, which changes the
 * state, saves it and announces a completion with a toast. The answers to callers are put off by
 * one frame, while the work behind a report is done at once.
 */
#include "services/games/LocalGamesService.h"

#include "core/DontDestroyOnLoadManager.h"
#include "core/Main.h"
#include "core/Utils.h"
#include "core/threads/ThreadProcessor.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/files/Resources.h"
#include "engine/scene/GameObject.h"
#include "persistence/DoubleBuffer.h"
#include "persistence/PathHelper.h"
#include "services/ServiceSettings.h"
#include "services/games/GamesProfile.h"
#include "ui/framework/Toast.h"
#include "ui/localization/LocalizationController.h"

#include <algorithm>

namespace Quorvale {

namespace {

std::filesystem::path ProfilePath()
{
    return PathHelper::SavePath() / "games-profile";
}

// The result is settled before this is called and only its delivery waits, so a caller never gets
// its answer from inside its own request.
void AnswerLater(const Engine::Tracked& asker, IGamesService::OnSuccess answer, bool success)
{
    Utils::SkipFrames(asker, 1, [answer = std::move(answer), success] { answer(success); });
}

} // namespace

LocalGamesService& LocalGamesService::Instance()
{
    return DontDestroyOnLoadManager::Single<LocalGamesService>("GamesService");
}

void LocalGamesService::Awake()
{
    // Each row adds to both vectors, so an index fits either one; Advance finds a description by
    // its state's position. A row without steps gets 0.
    for (const Engine::Json& row : Engine::Resources::ReadJson("Tables/Achievements.json").Elements()) {
        _descriptions.push_back({row["id"].AsString(), row["name"].AsEnum<UIText>(), row["goal"].AsEnum<UIText>(),
                                 row["icon"].AsString(), row["steps"].AsInt(0)});
        _states.push_back({_descriptions.back().id});
    }
}

bool LocalGamesService::SignedIn() const
{
    // The setting is read again on each call, so turning it off refuses reports at once, even
    // after a successful sign-in.
    return _signedIn && ServiceSettings::Current().gamesServiceSignsIn;
}

void LocalGamesService::SignIn(const Asker& asker, OnSuccess answer)
{
    Utils::SkipFrames(asker, 1, [this, answer = std::move(answer)] {
        // A profile that cannot be read must not be written over either.
        _signedIn = ServiceSettings::Current().gamesServiceSignsIn &&
                    Log::Guard("reading the games profile", [this] { ReadProfile(); });
        answer(_signedIn);
    });
}

void LocalGamesService::ReadProfile()
{
    // Decode finishes before the first state is replaced, so damaged content that makes it throw
    // changes nothing here. Entries are matched by id: one that the table no longer has is
    // dropped, and an achievement absent from the file keeps its present state. The table's order
    // is kept whatever the file's order.
    Utils::ReadOrSetAside(ProfilePath(), [this](SaveView content) {
        for (const AchievementState& state : GamesProfile::Decode(content)) {
            if (const auto known = std::ranges::find(_states, state.id, &AchievementState::id); known != _states.end())
                *known = state;
        }
    });
}

void LocalGamesService::WriteProfile() const
{
    const SaveBytes content = GamesProfile::Encode(_states);
    // The task holds its own copy of the encoded bytes, so progress made before it runs cannot
    // change what it writes.
    ThreadProcessor::Instance().AddTask([content] { Utils::DoubleBufferSerialization(ProfilePath(), content); },
                                        Priority::High);
}

std::vector<std::string> LocalGamesService::AchievementIds() const
{
    std::vector<std::string> ids;
    ids.reserve(_descriptions.size());
    for (const AchievementDescription& description : _descriptions)
        ids.push_back(description.id);
    return ids;
}

void LocalGamesService::LoadAchievements(const Asker& asker,
                                         std::function<void(std::span<const AchievementState>)> answer)
{
    // The states are copied when asked for, so the answer does not show progress made in between.
    // The span points into the callback's copy; a receiver that wants to keep the states must copy
    // them.
    Utils::SkipFrames(asker, 1, [answer = std::move(answer), states = _states] { answer(states); });
}

void LocalGamesService::LoadAchievementDescriptions(const Asker& asker,
                                                    std::function<void(std::span<const AchievementDescription>)> answer)
{
    Utils::SkipFrames(asker, 1, [answer = std::move(answer), descriptions = _descriptions] { answer(descriptions); });
}

void LocalGamesService::Unlock(std::string_view id, const Asker& asker, OnSuccess answer)
{
    // Advance runs now, so the unlock stands even if the asker is gone before the answer is due.
    AnswerLater(asker, std::move(answer), Advance(id, std::nullopt));
}

void LocalGamesService::SetStepsAtLeast(std::string_view id, int steps, const Asker& asker, OnSuccess answer)
{
    AnswerLater(asker, std::move(answer), Advance(id, steps));
}

// Without steps it goes all the way. False when the report is refused.
bool LocalGamesService::Advance(std::string_view id, std::optional<int> steps)
{
    const auto state = std::ranges::find(_states, id, &AchievementState::id);
    if (!SignedIn() || state == _states.end())
        return false;
    // Progress never goes back: at 40 steps a report of 30 counts as a success but changes and
    // saves nothing.
    if (state->completed || (steps && *steps <= state->steps))
        return true;

    const AchievementDescription& description = _descriptions[static_cast<std::size_t>(state - _states.begin())];
    // Caps the count at the goal. With a goal of 100, a report of 70 gives 70 and stays open,
    // while 130 gives 100 and completes. An achievement with a goal of 0 is completed by Unlock,
    // as 0 equals 0.
    state->steps = std::min(steps.value_or(description.steps), description.steps);
    state->completed = state->steps == description.steps;
    WriteProfile();
    if (state->completed)
        Announce(description);
    return true;
}

void LocalGamesService::Announce(const AchievementDescription& description)
{
    if (!_toast)
        _toast = &Toast::Create(GetGameObject());
    const LocalizationController& texts = Main::Instance().GetLocalizationController();
    _toast->Show(
        {description.icon, texts.GetDescription(UIText::AchievementUnlocked), texts.GetDescription(description.name)});
}

} // namespace Quorvale
