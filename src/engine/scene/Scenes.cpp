/*
 * Keeps the registered scenes and at most one requested load. Load only records the request;
 * SwitchIfDue later clears away the old scene and runs the new one's builder.
 */
#include "engine/scene/Scenes.h"

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/scene/SceneGraph.h"

#include <map>
#include <optional>
#include <utility>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace Quorvale::Engine {
namespace {

struct Scene {
    std::string name;
    std::function<void()> build;
};

struct PendingLoad {
    int index;
    std::int64_t requestFrame;
    bool held;

    // Strictly later: a load requested in frame 10 is ready from frame 11.
    bool IsReady() const { return Time::FrameCount() > requestFrame; }
};

struct State {
    std::map<int, Scene> scenes;
    std::optional<PendingLoad> pending;
    std::string activeName;
} state;

// The old scene's memory goes back to the system before the new one is built. The heap keeps freed pages, often
// between live blocks that it cannot trim past, and without this each entry into a world held more than the last.
void GiveBackFreedMemory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

} // namespace

void Retire(std::shared_ptr<const void> object)
{
    SceneGraph::Instance().Retire(std::move(object));
}

void Scenes::Register(int index, std::string name, std::function<void()> build)
{
    state.scenes[index] = {std::move(name), std::move(build)};
}

int Scenes::IndexOf(std::string_view name)
{
    // The map is ordered, so of two scenes with the same name the lowest index is found.
    for (const auto& [index, scene] : state.scenes) {
        if (scene.name == name)
            return index;
    }
    return -1;
}

void Scenes::Load(int index, bool holdActivation)
{
    if (!state.scenes.contains(index))
        throw std::invalid_argument(fmt::format("There is no scene {}", index));
    // Replaces a load that is still pending.
    state.pending = {index, Time::FrameCount(), holdActivation};
}

float Scenes::LoadProgress()
{
    return !state.pending ? 1.0f : state.pending->IsReady() ? 0.9f : 0.0f;
}

void Scenes::AllowActivation()
{
    if (state.pending)
        state.pending->held = false;
}

const std::string& Scenes::ActiveName()
{
    return state.activeName;
}

const Event<int>& Scenes::SceneLoaded()
{
    static const Event<int> event;
    return event;
}

void Scenes::SwitchIfDue()
{
    if (!state.pending || state.pending->held || !state.pending->IsReady())
        return;
    // Cleared before any hook or builder runs, so a Load made by one of them stands as a new
    // request.
    const int index = std::exchange(state.pending, std::nullopt)->index;
    const Scene& scene = state.scenes.at(index);
    SceneGraph::Instance().DestroySceneObjects();
    // Frees the destroyed objects now; otherwise their memory would still be in use at the trim
    // and during the build.
    SceneGraph::Instance().EndFrame();
    GiveBackFreedMemory();
    state.activeName = scene.name;
    Log::Guard(scene.name, [&] {
        scene.build();
        // Reached only if the builder returns without throwing.
        SceneLoaded().Raise(index);
    });
}

// Drops the registrations too, so scenes must be registered again before a Load. Subscribers to
// SceneLoaded are kept outside the state and stay.
void Scenes::Reset()
{
    state = {};
}

} // namespace Quorvale::Engine
