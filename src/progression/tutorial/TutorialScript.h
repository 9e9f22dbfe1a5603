#pragma once

namespace Quorvale {

class TutorialController;

// Queues the lessons. Their places are cells of the first packaged world.
void AddTutorialSteps(TutorialController& controller);

} // namespace Quorvale
