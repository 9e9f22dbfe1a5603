#pragma once

#include "core/Vector1i.h"
#include "progression/tutorial/TutorialStepBase.h"

#include <vector>

namespace Quorvale {

class BaseWindow;
class IMainInstance;
class MonkeyProtector;
class TutorialArrow;

// Runs the lessons of a tutorial world one after another, until the last is done, the player skips the rest or walks
// too far away. It then destroys itself: keep it by handle.
class TutorialController final : public Engine::Behaviour {
public:
    // The player is back within this many chunks of the spawn; one more brings a warning, two more end the tutorial.
    static constexpr int TutorialAreaInChunks = 3;
    // Units of the screen canvas; below it the inventory's layouts shrink (their key "narrow").
    static constexpr float WideInventoryCanvas = 1700;

    static TutorialController& Create();

    explicit TutorialController(Engine::GameObject& object);

    // One of the two, once, when the world has become an ordinary one. Neither when the world is left.
    Engine::Event<> TutorialCompleted;
    Engine::Event<> TutorialSkiped;

    void Init(IPlayerClient& player, IMainInstance& mainInstance);
    void Skip();
    void AddStep(std::unique_ptr<TutorialStepBase> step);

    // Null between two steps while the player is away.
    const TutorialStepBase* CurrentStep() const { return _tutorialStep; }

    // --- For the steps
    IPlayerClient& GetPlayer() const { return *_player; }
    IMainInstance& GetMainInstance() const { return *_mainInstance; }
    TutorialArrow& Arrow() const { return _tutorialArrow; }
    TutorialHand& Hand() const { return _tutorialHand; }
    MonkeyProtector& Protector() const { return _monkeyProtector; }
    const Ui::Text& DescriptionText() const { return _descriptionText; }
    // The spawn's own column, not its chunk's.
    Vector1i StartChunkPos() const { return _startChunkPos; }
    std::optional<UITargetData> FindTarget(TutorialUITarget target) const;
    void ShowText(std::string text);
    // Whether the note takes taps.
    void SetDecriptionButtonState(bool raycast);

private:
    void KeepInView() const;
    void FindTypeAll();
    void GetNextStep();
    void OnStepCompleted();
    void OnWindowOpened(const BaseWindow& window, bool opened);
    void LateUpdate() override;
    // Moves the note over the world, or beside or below the inventory, and gives it the size of its seat there.
    void SeatNote();
    bool NoteFitsBesideInventory() const;
    void OnChunkPositionChanged(Vector1i chunk);
    void Abandon();
    void Dispose();

    Ui::Button& _descriptionButton;
    Ui::Text& _descriptionText;
    Ui::Tweener& _note;
    Ui::Button& _skipButton;
    TutorialArrow& _tutorialArrow;
    MonkeyProtector& _monkeyProtector;
    TutorialHand& _tutorialHand;
    IPlayerClient* _player = nullptr;
    IMainInstance* _mainInstance = nullptr;
    std::vector<UITargetData> _uiTargetDatas;
    std::vector<std::unique_ptr<TutorialStepBase>> _tutorialSteps;
    std::size_t _nextStep = 0;
    TutorialStepBase* _tutorialStep = nullptr;
    Engine::Connection _stepCompleted; // to the running step alone
    Vector1i _startChunkPos{0};
    bool _farAway = false;
    bool _byInventory = false;
    Vector2 _seatedFor{0, 0}; // the screen's size when the note took its seat
};

} // namespace Quorvale
