#pragma once

#include "engine/scene/Routine.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace Quorvale::Utils {

// Both go by engine time, paused game or not, and are called off when the owner's life ends.
Engine::RoutineHandle DeferredCall(const Engine::Tracked& owner, float seconds, std::function<void()> onCompleted);
// With a count of 0 or less the call is made at once.
Engine::RoutineHandle SkipFrames(const Engine::Tracked& owner, int framesCount, std::function<void()> onSkip);

// Two 4-bit values to a byte, the even index in the high half. CodeByte answers the byte to store at index / 2.
constexpr std::uint8_t CodeByte(std::span<const std::uint8_t> packed, int index, std::uint8_t data)
{
    return static_cast<std::uint8_t>(index % 2 == 0 ? data << 4 : packed[index / 2] | data);
}

constexpr std::uint8_t DecodeByte(std::uint8_t packed, int index)
{
    return index % 2 == 0 ? packed >> 4 : packed & 0x0F;
}

// source x scale / 255, rounded.
constexpr std::uint8_t ToLuminance(std::uint8_t source, std::uint8_t scale)
{
    return static_cast<std::uint8_t>((source * scale + 127) / 255);
}

// Whether some point of minPos..maxPos lies within the distance of the source.
constexpr bool IsSegmentReachable(float source, float distance, float minPos, float maxPos)
{
    return source + distance >= minPos && minPos <= maxPos && maxPos >= source - distance;
}

float ClampAngleTo360(float degrees);
// 999, 1K, 1.50K, 2.14G.
std::string ToReadableSIUnit(int count);

} // namespace Quorvale::Utils
