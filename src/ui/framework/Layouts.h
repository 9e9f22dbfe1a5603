#pragma once

#include "engine/scene/Routine.h"
#include "engine/ui/Layout.h"
#include "ui/Toolkit.h"

#include <span>
#include <string_view>

// Builds the game's interface from content/layouts/ (docs/interface.md).
namespace Quorvale::Layouts {

// A layout file or shared piece, with the game's own keys applied. Its root is left inactive.
Engine::GameObject& Build(std::string_view name, Engine::GameObject* parent = nullptr);

// Reads and works out the named layouts ahead of their building, a few a frame, so that a window made of many does
// not spend one frame on all of their files.
Engine::Routine Prepare(std::span<const std::string_view> names);

// Gives `object` a behaviour that finds its parts below it.
template <class T, class... Args>
T& Attach(Engine::GameObject& object, Args&... args)
{
    return object.AddComponent<T>(object, args...);
}

// Builds a layout with the behaviour that runs it, inactive until it is shown.
template <class T, class... Args>
T& Make(std::string_view name, Engine::GameObject* parent = nullptr, Args&... args)
{
    return Attach<T>(Build(name, parent), args...);
}

} // namespace Quorvale::Layouts
