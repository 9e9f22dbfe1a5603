#pragma once

namespace Quorvale {

namespace Engine {
class GameObject;
}

// The game's objects that survive scene loads, so that a restart of the whole game can be rid of them.
namespace DontDestroyOnLoadManager {

void DontDestroyOnLoad(Engine::GameObject& object);
// Newest first.
void DestroyAll();

} // namespace DontDestroyOnLoadManager
} // namespace Quorvale
