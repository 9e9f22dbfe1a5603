/*
 * Owns the tutorial's steps and runs them one at a time, from Init until the last one completes,
 * the player skips, or the world is left. Init gathers the markers on the interface, lets the
 * script queue its steps and starts the first; after that, each step's completion report starts
 * the next. Alongside this it seats the note according to which window is open and how large the
 * screen is, and watches how far the player strays from the spawn. Every ending runs through
 * Dispose, which destroys the controller.
 */
#include "progression/tutorial/TutorialController.h"

#include "core/Constants.h"
#include "core/IMainInstance.h"
#include "creatures/spawning/ISpawnManager.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tweener.h"
#include "items/SurvivalBackpackFiller.h"
#include "persistence/settings/PrefsManager.h"
#include "player/IPlayerClient.h"
#include "progression/tutorial/MonkeyProtector.h"
#include "progression/tutorial/TutorialArrow.h"
#include "progression/tutorial/TutorialScript.h"
#include "rendering/MagnifyGlass.h"
#include "services/AnalyticsManager.h"
#include "ui/GameUI.h"
#include "ui/framework/Layouts.h"
#include "ui/framework/NarrowFit.h"
#include "ui/inventory/InventoryGroupWindow.h"
#include "ui/localization/LocalizationController.h"
#include "world/IWorld.h"
#include "world/WorldData.h"

#include <algorithm>

namespace Quorvale {

TutorialController& TutorialController::Create()
{
    auto& controller = Layouts::Make<TutorialController>("Tutorial");
    controller.GetGameObject().SetActive(true);
    return controller;
}

// The members are references bound once by child name, so the "Tutorial" layout and the names here
// must change together.
TutorialController::TutorialController(Engine::GameObject& object)
    : _descriptionButton(Ui::Find<Ui::Button>(object, "DescriptionButton")),
      _descriptionText(Ui::Find<Ui::Text>(object, "Description")),
      _note(Ui::Find<Ui::Tweener>(object, "Note")),
      _skipButton(Ui::Find<Ui::Button>(object, "SkipButton")),
      _tutorialArrow(object.Child("Arrow").AddComponent<TutorialArrow>()),
      _monkeyProtector(object.Child("Protector").AddComponent<MonkeyProtector>()),
      _tutorialHand(Layouts::Attach<TutorialHand>(object.Child("Hand")))
{
    // No step runs between two steps while the player is away, so a tap on the note may find none.
    _descriptionButton.Clicked.Subscribe(*this, [this] {
        if (_tutorialStep)
            _tutorialStep->DescriptionClicked();
    });
    _skipButton.Clicked.Subscribe(*this, [this] { Skip(); });
}

void TutorialController::Init(IPlayerClient& player, IMainInstance& mainInstance)
{
    _player = &player;
    _mainInstance = &mainInstance;
    _startChunkPos = Vector1i(mainInstance.GetWorld().GetWorldData().worldSpawnPosition.x);
    _tutorialArrow.Init();
    _tutorialHand.Init();
    _monkeyProtector.Init(*player.Input());
    KeepInView();

    AnalyticsManager::Instance().SendTutorialStarted();
    // Set at the start rather than at the end, so a player who leaves half way is recorded too.
    mainInstance.GetPrefsManager().TutorialComponent.Set(true);
    // The markers are gathered before the first step starts, because FindTarget looks only in this
    // list.
    FindTypeAll();
    AddTutorialSteps(*this);
    GetNextStep();

    player.ChunkPositionChanhged.Subscribe(*this,
                                           [this](IEntity&, Vector1i, Vector1i to) { OnChunkPositionChanged(to); });
    GameUI::Instance()->WindowOpened.Subscribe(
        *this, [this](BaseWindow& window, bool opened) { OnWindowOpened(window, opened); });
    mainInstance.GetWorld().OnExitWorld.Subscribe(*this, [this] { Abandon(); });
    mainInstance.GameEjected.Subscribe(*this, [this] { Abandon(); });
}

// The magnifier shows beside a finger near the top of the screen, where the note and the skip buttons are.
void TutorialController::KeepInView() const
{
    auto* lens = Engine::FindObjectOfType<MagnifyGlass>(Engine::Search::IncludeInactive);
    if (!lens)
        return;
    lens->KeepClearOf(_note.GetRect());
    lens->KeepClearOf(_skipButton.GetRect());
    lens->KeepClearOf(Ui::RectTransform::Of(_tutorialArrow.GetGameObject().Child("Picture")));
    if (Engine::GameObject* hudSkip = Engine::GameObject::Find("TopRightSafeZone/SkipTutorialButton"))
        lens->KeepClearOf(Ui::RectTransform::Of(*hudSkip));
}

void TutorialController::FindTypeAll()
{
    // Markers on inactive objects are taken as well. The list is filled once, so a marker created
    // later is not found.
    for (const auto* marker : Engine::FindObjectsOfType<UITutorialTarget>(Engine::Search::IncludeInactive))
        _uiTargetDatas.push_back(marker->UiTargetData());
}

std::optional<UITargetData> TutorialController::FindTarget(TutorialUITarget target) const
{
    // The first marker wins if two carry the same target. None never matches, even if a marker
    // carries it.
    const auto found = std::ranges::find(_uiTargetDatas, target, &UITargetData::tutorialUiTarget);
    if (target == TutorialUITarget::None || found == _uiTargetDatas.end())
        return std::nullopt;
    return *found;
}

void TutorialController::AddStep(std::unique_ptr<TutorialStepBase> step)
{
    // The id is the step's index in the list: the first step added gets 0.
    step->SetId(static_cast<int>(_tutorialSteps.size()));
    _tutorialSteps.push_back(std::move(step));
}

void TutorialController::GetNextStep()
{
    _tutorialStep = nullptr;
    // The end is tested before the distance, so finishing the last step while far away still
    // completes the tutorial. With steps left, being away starts nothing, and
    // OnChunkPositionChanged calls here again once the player is back.
    if (_nextStep == _tutorialSteps.size()) {
        _mainInstance->GetWorld().GetWorldData().isTutorial = false;
        TutorialCompleted.Raise();
        _mainInstance->GetSpawnManager().RaiseTutorialFinished();
        Dispose();
    } else if (!_farAway) {
        _tutorialStep = _tutorialSteps[_nextStep++].get();
        // Connected before Start, so that a completion raised from within Start is not missed.
        // Nothing may follow Start here, since such a report would already have moved the
        // controller on to the next step or disposed of it.
        _stepCompleted = _tutorialStep->StepCompleted.Subscribe([this] { OnStepCompleted(); });
        _tutorialStep->Start();
    }
}

// Only the running step is listened to, so a finished step that reports again changes nothing.
void TutorialController::OnStepCompleted()
{
    _stepCompleted.Disconnect();
    AnalyticsManager::Instance().SendTutorialStepCompleted(_tutorialStep->Id());
    GetNextStep();
}

void TutorialController::ShowText(std::string text)
{
    // The note turns only for new words; showing the same text again leaves it still.
    if (text != _descriptionText.GetText())
        _note.SetTrigger("Turn");
    _descriptionText.SetText(std::move(text));
}

void TutorialController::SetDecriptionButtonState(bool raycast)
{
    const Engine::GameObject& button = _descriptionButton.GetGameObject();
    // The two graphics switch together, because either one left on would go on catching pointers.
    Ui::Find<Ui::Graphic>(button, "Note").takesPointers = raycast;
    button.RequireComponent<Ui::Graphic>().takesPointers = raycast;
    button.Child("Continue").SetActive(raycast);
    button.Child("Signpost").SetActive(!raycast);
}

void TutorialController::OnWindowOpened(const BaseWindow& window, bool opened)
{
    // Any window outside the inventory hides the note while it is open; the inventory moves it to
    // another seat instead.
    if (!dynamic_cast<const InventoryGroupWindow*>(&window))
        return _descriptionButton.GetGameObject().SetActive(!opened);

    // The HUD is hidden behind the inventory, and its skip button with it: a step stuck there needs a way out too.
    _skipButton.GetGameObject().SetActive(opened);
    // Set before SeatNote, which chooses the seat by it.
    _byInventory = opened;
    SeatNote();
}

// A screen turned beneath the note gives its seat another place and size, and may move it beside the inventory or
// below.
void TutorialController::LateUpdate()
{
    // _seatedFor starts at 0 by 0, so the first frame seats the note as well.
    if (Engine::Screen::Size() != _seatedFor)
        SeatNote();
}

void TutorialController::SeatNote()
{
    Engine::GameObject& seat = GetGameObject().Child(!_byInventory               ? "OverWorld"
                                                     : NoteFitsBesideInventory() ? "BesideInventory"
                                                                                 : "ByInventory");
    _descriptionButton.GetGameObject().SetParent(&seat);
    _note.GetRect().sizeDelta = Ui::RectTransform::Of(seat).Size();
    _seatedFor = Engine::Screen::Size();
}

// A wide screen has room for the note beside the panel's title; on a narrower one the inventory is drawn smaller, and
// the note takes the strip below it.
bool TutorialController::NoteFitsBesideInventory() const
{
    return NarrowFit::CanvasWidth(_note.GetRect()) >= WideInventoryCanvas;
}

void TutorialController::OnChunkPositionChanged(Vector1i chunk)
{
    // The division drops the remainder, so a chunk counts once its full width is covered. With an
    // area of 3, a distance of 4 brings the warning, 5 or more ends the tutorial and 2 or less
    // brings the player back; at 3 nothing changes, which keeps the text from flickering at the
    // border. One call takes one branch: a leap straight from 0 to 10 only warns, and the next
    // change of chunk ends it.
    const int chunksAway = std::abs(chunk.x - _startChunkPos.x) / Constants::ChunkSizeX;
    if (!_farAway && chunksAway > TutorialAreaInChunks) {
        _farAway = true;
        ShowText(_mainInstance->GetLocalizationController().GetDescription(UIText::LeavingZone));
    } else if (_farAway && chunksAway > TutorialAreaInChunks + 1) {
        AnalyticsManager::Instance().SendTutorialSkippedAutomatically();
        Skip();
    } else if (_farAway && chunksAway < TutorialAreaInChunks) {
        // Cleared first, because GetNextStep starts nothing while it is set. A step that was still
        // running needs only its text back, which the warning had replaced; if it finished while
        // the player was away, the next one starts now.
        _farAway = false;
        if (_tutorialStep)
            ShowText(_tutorialStep->Description());
        else
            GetNextStep();
    }
}

void TutorialController::Skip()
{
    _mainInstance->GetWorld().GetWorldData().isTutorial = false;
    // Between two steps there is nothing to stop and no id to report, but the rest of the skip
    // still takes place.
    if (_tutorialStep) {
        _tutorialStep->Skip();
        AnalyticsManager::Instance().SendTutorialSkipped(_tutorialStep->Id());
    }
    SurvivalBackpackFiller::GiveMissingTools(*_player);
    _mainInstance->GetSpawnManager().RaiseTutorialFinished();
    TutorialSkiped.Raise();
    Dispose();
}

// The world stays a tutorial world in its file; the next entry sees that the tutorial has been played.
void TutorialController::Abandon()
{
    if (_tutorialStep)
        _tutorialStep->Skip();
    Dispose();
}

void TutorialController::Dispose()
{
    _stepCompleted.Disconnect();
    // This frees nothing: _tutorialSteps owns the steps. It matters because Dispose can run from
    // inside a step's own completion report, when that step must still exist.
    _tutorialStep = nullptr;
    _tutorialArrow.Dispose();
    _tutorialHand.Dispose();
    EndLife();
    GetGameObject().SetActive(false);
    GetGameObject().Destroy();
}

} // namespace Quorvale
