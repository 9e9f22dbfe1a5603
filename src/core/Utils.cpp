/*
 * Runs callbacks after a wait, and holds small helpers for angles and for short number texts. Both
 * delayed calls start the same coroutine under the given owner and differ only in what it awaits.
 */
#include "core/Utils.h"

#include "core/MathHelper.h"

#include <fmt/core.h>

namespace Quorvale::Utils {
namespace {

// Wait and callback are taken by value so that they live in the coroutine's frame, beyond the
// return of the function that started it.
template <class Wait>
Engine::Routine CallAfter(Wait wait, std::function<void()> call)
{
    co_await wait;
    if (call)
        call();
}

} // namespace

Engine::RoutineHandle DeferredCall(const Engine::Tracked& owner, float seconds, std::function<void()> onCompleted)
{
    return Engine::StartRoutine(owner, CallAfter(Engine::Seconds{seconds}, std::move(onCompleted)));
}

Engine::RoutineHandle SkipFrames(const Engine::Tracked& owner, int framesCount, std::function<void()> onSkip)
{
    return Engine::StartRoutine(owner, CallAfter(Engine::Frames{framesCount}, std::move(onSkip)));
}

float ClampAngleTo360(float degrees)
{
    const float clamped = MathHelper::Mod(degrees, 360);
    // A remainder that comes out as 360 itself, or as NaN, becomes 0.
    return clamped < 360 ? clamped : 0;
}

std::string ToReadableSIUnit(int count)
{
    if (count < 1000)
        return std::to_string(count);
    const auto [unit, suffix] = count < 1'000'000       ? std::pair(1000, 'K')
                                : count < 1'000'000'000 ? std::pair(1'000'000, 'M')
                                                        : std::pair(1'000'000'000, 'G');
    // Whole thousands keep all their digits, without trailing zeros: 1,500,000 gives 1.5M and
    // 1,234,000 gives 1.234M.
    if (count % 1000 == 0)
        return fmt::format("{}{}", static_cast<double>(count) / unit, suffix);
    // Two decimals, cut off and not rounded: 1999 gives 1, then 999 / 10 = 99, so 1.99K. The
    // padding keeps 1050 at 1.05K.
    return fmt::format("{}.{:02}{}", count / unit, count % unit / (unit / 100), suffix);
}

} // namespace Quorvale::Utils
