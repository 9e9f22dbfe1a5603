#pragma once

#include "engine/base/Enum.h"
#include "engine/ui/Element.h"
#include "ui/Toolkit.h"

namespace Quorvale {

QUORVALE_ENUM(Corner, int, BottomLeft, TopLeft, TopRight, BottomRight);

// On a screen with a notch or rounded corners, nudges its element out of a corner.
class SafeZoneHelper final : public Ui::Element {
public:
    explicit SafeZoneHelper(Corner corner) : _corner(corner) {}

private:
    void Start() override;

    Corner _corner;
};

} // namespace Quorvale
