#pragma once

#include "engine/base/Handle.h"
#include "progression/quests/IQuest.h"
#include "ui/framework/BaseWindow.h"

#include <vector>

namespace Quorvale {

class QuestBannerView;
class QuestJournal;

// The quest journal as a column of banners, each of which keeps its place while the quests change.
class QuestWindow final : public BaseWindow {
public:
    explicit QuestWindow(Engine::GameObject& object);

    using BaseWindow::Show;
    void Show(QuestJournal& questJournal);
    void Hide() override;

private:
    void AddBanner(const QuestPtr& quest);
    void ChangeBanner(const QuestPtr& from, const QuestPtr& to);
    void UpdateQuestStatus();
    void OnRemoveClicked(const QuestPtr& quest);
    void OnRewardClicked(const QuestPtr& quest);

    Engine::GameObject& _questsHolder;
    std::vector<Engine::Handle<QuestBannerView>> _bannerViews;
    QuestJournal* _questJournal = nullptr; // while open
    Engine::Tracked _whileOpen;
};

} // namespace Quorvale
