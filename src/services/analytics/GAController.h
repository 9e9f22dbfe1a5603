#pragma once

#include "services/analytics/IAnalitycsController.h"

#include <atomic>
#include <memory>
#include <string>

namespace Quorvale {

class IAnalyticsSink;

// An account's pair of keys.
struct GAkeys {
    GAkeys(std::string gameKey, std::string secretKey) : GameKey(std::move(gameKey)), SecretKey(std::move(secretKey)) {}

    std::string GameKey;
    std::string SecretKey;
};

// Words the game's events as design events and hands them to the service on the main thread. What is sent before
// Init is lost.
class GAController final : public IAnalitycsController {
public:
    // The local stand-in unless another service is given.
    explicit GAController(std::shared_ptr<IAnalyticsSink> sink = nullptr);
    ~GAController() override;

    // The release keys of the settings.
    static GAkeys GameKeys();

    bool Initialized() const override { return _initialized; }
    void Init() override;
    // Accepted and dropped: the service takes no error reports.
    void SendError(Log::Type, std::string_view, std::string_view) override {}
    void SendButtonClicked(std::string_view sceneName, std::string_view parentName,
                           std::string_view buttonName) override;
    void SendEntitySpawned(EntityId entityId) override;
    void SendWorldCreated(bool isTutorial) override;
    void SendSceneLoaded(std::string_view sceneName) override;
    void SendTimeSpentInGame() override;
    void SendTutorialStarted() override;
    void SendTutorialSkipped(int step) override;
    void SendTutorialSkippedAutomatically() override;
    void SendTutorialStepCompleted(int step) override;
    void SendEntityDied(EntityId entityId, EntityId attacker, DamageType damageType, ItemId itemInHand) override;
    void SendQuestReplaced(int count) override;
    void SendQuestRemoved(int count) override;
    void SendQuestCompleted(int count) override;

private:
    void SendEvent(std::string eventName);

    std::shared_ptr<IAnalyticsSink> _sink;
    std::atomic<bool> _initialized = false;
};

} // namespace Quorvale
