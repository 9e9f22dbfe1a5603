/*
 * Names the kinds of weather; None also stands for no particular choice.
 */
#pragma once

#include "engine/base/Enum.h"

namespace Quorvale {

QUORVALE_ENUM(WeatherType, int, None, Rain, Snow, Sand);

} // namespace Quorvale
