#pragma once

// Names the toolkit's types for headers that only refer to them.
namespace Quorvale::Engine {

class GameObject;

namespace Ui {
class Button;
class Canvas;
class Graphic;
class Image; // NOLINT(bugprone-forward-declaration-namespace): not the engine's Image, which holds pixels
class InputField;
class Joystick;
class LayoutGroup;
class RawImage;
class RectTransform;
class ScrollView;
class Scrollbar;
class Slider;
class Text;
class Toggle;
class ToggleGroup;
class Tweener;
struct PointerEvent;
} // namespace Ui
} // namespace Quorvale::Engine

namespace Quorvale {
namespace Ui = Engine::Ui;
}
