#pragma once

namespace Quorvale::GameProbes {

// The read-outs that a test driving the real program from outside asks for: the scene, the player, the cells
// around it and a block to dig, the controls on the screen and the saves that the menu lists. Each answers in JSON, or
// with an empty text while there is nothing to tell.
void Install();

} // namespace Quorvale::GameProbes
