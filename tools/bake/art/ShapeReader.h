#pragma once

#include "bake/art/DrawingLibrary.h"

#include <string>

namespace Quorvale::Bake {

// False for definitions, titles and text between elements.
bool IsDrawable(pugi::xml_node node);

// Turns one <sprite> into plain SVG elements: short shapes, parts, copies, palette names and the house look.
std::string ReadSpriteSvg(DrawingLibrary& library, const DrawingLibrary::Part& sprite, const Variant& variant);

} // namespace Quorvale::Bake
