/*
 * Lists the developer scenes and registers them with the engine, each with a function that builds
 * it. Some open a single test layout through Open; the others set up a tool and then load the
 * game's splash scene through a GameStarter. All and Install both read List, so a new entry there
 * is both listed and registered.
 */
#include "scenarios/developer/DeveloperScenes.h"

#include "core/Constants.h"
#include "core/DontDestroyOnLoadManager.h"
#include "engine/scene/Scenes.h"
#include "scenarios/developer/EllipseTestSceneController.h"
#include "scenarios/developer/GetHashCodeController.h"
#include "scenarios/developer/LightPassTimer.h"
#include "scenarios/developer/LightPerfReporter.h"
#include "scenarios/developer/PerformanceCpuThreadTester.h"
#include "scenarios/developer/SavingDrill.h"
#include "scenarios/developer/liquids/TestWaterSceneController.h"
#include "scenarios/developer/panels/DebugPanelsKeeper.h"
#include "ui/framework/Layouts.h"
#include "ui/framework/NotchOverlay.h"

namespace Quorvale {
namespace {

using Engine::GameObject;

constexpr int FirstIndex = 100; // clear of the game's scenes

// Loads the splash scene from its own Start, so a builder only has to create it and can finish
// setting up first.
class GameStarter final : public Engine::Behaviour {
    void Start() override { Engine::Scenes::Load(Constants::SplashScene); }
};

// Carries a tool over into the game. It must be marked to outlive scene loads before the
// GameStarter loads the splash scene, or it would go with the developer scene.
void StartGameWith(GameObject& tool)
{
    DontDestroyOnLoadManager::DontDestroyOnLoad(tool);
    tool.SetActive(true);
    Engine::GameObject::Create("GameStarter").AddComponent<GameStarter>();
}

// Builds a layout with its controller and switches it on, for scenes that stay outside the game.
template <class Controller>
void Open(std::string_view layout)
{
    Layouts::Make<Controller>(layout).GetGameObject().SetActive(true);
}

void PlayWithDebugPanels()
{
    StartGameWith(Engine::Instantiate<DebugPanelsKeeper>("DebugPanelsKeeper").GetGameObject());
}

void PlayWithLightTimings()
{
    GameObject& overlay = Layouts::Make<LightPerfReporter>("LightPerfReporter").GetGameObject();
    // Added before StartGameWith activates the overlay, so the table and the timer that feeds it
    // go into the game as one object.
    overlay.AddComponent<LightPassTimer>();
    StartGameWith(overlay);
}

void PlayByItself()
{
    StartGameWith(GameObject::Create("SavingDrill").AddComponent<SavingDrill>().GetGameObject());
}

// There is no tool to hand to StartGameWith, so the starter is made directly.
void PlayUnderNotch()
{
    NotchOverlay::Create();
    Engine::GameObject::Create("GameStarter").AddComponent<GameStarter>();
}

// The order matters: Install numbers the entries from FirstIndex, so "Debug" is 100 and "Hash" is
// 107. An entry put in the middle shifts the index of those after it.
constexpr DeveloperScenes::Scene List[] = {
    {"Debug", "the game, with the debug panels on its HUD", PlayWithDebugPanels},
    {"LightTiming", "the game, with a table of light timings", PlayWithLightTimings},
    {"Drill", "the game digging, saving and travelling by itself, a line on the standard output for each save written",
     PlayByItself},
    {"Notch", "the game, under the frame and notch of a phone", PlayUnderNotch},
    {"Liquids", "water and lava in a box", [] { Open<TestWaterSceneController>("LiquidsScene"); }},
    {"Threads", "how many busy threads this device can carry",
     [] { Open<PerformanceCpuThreadTester>("ThreadsScene"); }},
    {"Ellipse", "the ellipse round two points", [] { Open<EllipseTestSceneController>("EllipseScene"); }},
    {"Hash", "logs an object's hash code", [] { Open<GetHashCodeController>("HashScene"); }},
};

} // namespace

std::span<const DeveloperScenes::Scene> DeveloperScenes::All()
{
    return List;
}

void DeveloperScenes::Install()
{
    for (int index = FirstIndex; const Scene& scene : List)
        Engine::Scenes::Register(index++, std::string(scene.name), scene.build);
}

} // namespace Quorvale
