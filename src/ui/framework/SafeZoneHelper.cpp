/*
 * Moves an element once, at its start, away from the screen corner it was given, if the device has
 * an unsafe zone.
 */
#include "ui/framework/SafeZoneHelper.h"

#include "core/DeviceAnalyzer.h"
#include "core/Main.h"

namespace Quorvale {

namespace {

constexpr Vector2 Nudge{55, 25};

} // namespace

void SafeZoneHelper::Start()
{
    if (!Main::Instance().GetDeviceAnalyzer().DeviceWithUnsafeZone())
        return;
    const bool left = _corner == Corner::BottomLeft || _corner == Corner::TopLeft;
    const bool bottom = _corner == Corner::BottomLeft || _corner == Corner::BottomRight;
    // BottomLeft moves by (55, 25) and TopRight by (-55, 0), so top corners shift only sideways.
    GetRect().anchoredPosition += Nudge * Vector2(left ? 1 : -1, bottom ? 1 : 0);
}

} // namespace Quorvale
