/*
 * Counts kills of one kind of creature, reported by the player's stats, until the needed number is
 * reached. The count lives in _killedEntity, which is saved, and is mirrored in _currentProgress.
 */
#include "progression/quests/KillQuest.h"

#include "core/Main.h"
#include "player/IPlayer.h"
#include "player/PlayerStatsController.h"
#include "ui/localization/LocalizationController.h"

#include <fmt/format.h>

namespace Quorvale {

KillQuest::KillQuest(int id, QuestType questType, KillCount necessary, KillCount killed, std::vector<ItemPtr> reward)
    : Quest(id, questType, std::move(reward)), _necessaryEntity(necessary), _killedEntity(killed)
{
    // Set here rather than in Init, so a restored quest shows its saved count from the start.
    _totalProgress = necessary.count;
    _currentProgress = killed.count;
}

std::string KillQuest::Title() const
{
    const LocalizationController& texts = Main::Instance().GetLocalizationController();
    return fmt::format("{} {} {}", texts.GetDescription(UIText::KillQuest), _necessaryEntity.count,
                       texts.GetDescription(_necessaryEntity.entityId));
}

QuestRecord KillQuest::ToRecord() const
{
    QuestRecord record = Quest::ToRecord();
    record.necessaryEntity = _necessaryEntity;
    record.killedEntity = _killedEntity;
    return record;
}

void KillQuest::Init(IMainInstance& mainInstance, IPlayer& player)
{
    Quest::Init(mainInstance, player);
    _sources += player.GetPlayerStatsController().EntityKilled.Subscribe([this](EntityId id) { OnEntityKilled(id); });
    // A quest saved with its count full completes right here, so listeners must subscribe before
    // Init.
    CheckIfComplete();
}

void KillQuest::OnEntityKilled(EntityId killedEntity)
{
    if (killedEntity != _necessaryEntity.entityId)
        return;
    // The count stops at the needed number, so progress never shows 11 of 10.
    if (_killedEntity.count < _necessaryEntity.count)
        _killedEntity = {killedEntity, _killedEntity.count + 1};
    _currentProgress = _killedEntity.count;
    CheckIfComplete();
}

void KillQuest::CheckIfComplete()
{
    if (_currentProgress < _totalProgress)
        return;
    // Stops listening first, so that later kills cannot announce the completion again.
    Detach();
    RaiseComplete();
}

} // namespace Quorvale
