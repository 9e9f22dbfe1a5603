#pragma once

#include "engine/ui/Graphic.h"

#include <memory>

namespace Quorvale::Engine {
class Texture;
}

namespace Quorvale::Engine::Ui {

// A texture, or a part of one, stretched over the rectangle.
class RawImage final : public Graphic {
public:
    std::shared_ptr<Texture> texture;
    Rect uv{0, 0, 1, 1};
    bool cover = false; // crops the texture instead of distorting it

    void Paint(Painter& painter, const Rect& rect) override;
};

} // namespace Quorvale::Engine::Ui
