/*
 * Holds the process's one service locator and hands it out by reference.
 */
#include "core/Main.h"

#include "engine/scene/Scenes.h"

#include <stdexcept>
#include <utility>

namespace Quorvale::Main {
namespace {

std::shared_ptr<IMainInstance> current;

} // namespace

IMainInstance& Instance()
{
    if (!current)
        throw std::logic_error("The game has not been started");
    return *current;
}

bool HasInstance()
{
    return current != nullptr;
}

void SetInstance(std::shared_ptr<IMainInstance> instance)
{
    // The new locator, which may be null, is in place before the old one is retired, so lookups no
    // longer reach the old one.
    if (auto previous = std::exchange(current, std::move(instance)))
        Engine::Retire(std::move(previous));
}

} // namespace Quorvale::Main
