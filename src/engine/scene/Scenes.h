#pragma once

#include "engine/base/Event.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Quorvale::Engine {

// Keeps a plain object alive until the frame's call stack has unwound: for one that ends inside its own event.
void Retire(std::shared_ptr<const void> object);

namespace Scenes {

// The builder creates the scene's first objects.
void Register(int index, std::string name, std::function<void()> build);
// -1 for an unknown name.
int IndexOf(std::string_view name);

// At the end of a later frame, destroys every object not kept across scenes and builds the new scene.
// With activation held back, the load stops at a progress of 0.9 until it is allowed.
void Load(int index, bool holdActivation = false);
float LoadProgress();
void AllowActivation();

// Empty before the first scene.
const std::string& ActiveName();

// Raised with the index once the scene is built.
const Event<int>& SceneLoaded();

// For the application.
void SwitchIfDue();
void Reset();

} // namespace Scenes
} // namespace Quorvale::Engine
