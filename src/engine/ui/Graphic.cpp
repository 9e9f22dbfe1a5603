/*
 * On waking, a graphic records itself in its rectangle, replacing whichever was there.
 */
#include "engine/ui/Graphic.h"

namespace Quorvale::Engine::Ui {

void Graphic::Awake()
{
    GetRect()._graphic = this;
}

} // namespace Quorvale::Engine::Ui
