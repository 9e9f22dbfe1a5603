#pragma once

namespace Quorvale::GameScenes {

// Teaches the running application the splash, menu and game scenes, and to save and end the game when it quits.
// Loading the splash scene then starts the game.
void Install();

} // namespace Quorvale::GameScenes
