#pragma once

#include "world/light/LightArea.h"

namespace Quorvale::LightSweep {

// Gives exactly what LightFloodFill gives, much faster: it sweeps up and down over whole rows, sixteen cells at a
// time, and comes back only to rows whose neighbours have brightened.
void Compute(const LightInputs& inputs, RowBand rows, LightLevels& levels);
// The same for the sky's light alone, and for the blocks' alone.
void ComputeSky(const LightInputs& inputs, RowBand rows, LightLevels& levels);
void ComputeBlocks(const LightInputs& inputs, RowBand rows, LightLevels& levels);

} // namespace Quorvale::LightSweep
