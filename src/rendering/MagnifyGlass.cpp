/*
 * Draws a second camera's view into a square near the top of the screen and frames it with four
 * lines. SetPosition stores the touched point in screen pixels; after each frame's updates
 * LateUpdate picks a place for the square, aims the lens at the world point now under that pixel
 * and lays the frame round it. The place depends on the finger, the banner, the elements to keep
 * clear and the player's box. Init must come before SetPosition, which uses the main camera.
 */
#include "rendering/MagnifyGlass.h"

#include "core/Vector2i.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "rendering/CameraController.h"
#include "services/AdvertisingController.h"

#include <cmath>
#include <utility>

namespace Quorvale {
namespace {

constexpr int MagnifyBordersLayer = 11;
// Half the height of the lens's view, so the square shows 5 tiles from top to bottom.
constexpr float OrthographicSize = 2.5f;
constexpr int SquaresAcrossScreen = 6;
constexpr int GapToFinger = 50; // pixels
constexpr float BannerClearance = 1.6f;
constexpr float BorderWidth = 0.2f;
// How far the middle of the lens keeps from the world's edges.
constexpr Vector2 ShiftSize{3, 2};

} // namespace

MagnifyGlass& MagnifyGlass::Create()
{
    return Engine::Instantiate<MagnifyGlass>("MagnifyGlass");
}

void MagnifyGlass::Awake()
{
    // Only this child is switched on and off. The borders are its children and go with it, while
    // the glass itself stays active.
    auto& lens = Engine::GameObject::Create("MagnifyCamera", &GetGameObject(), false);
    _magnifyCamera = &lens.AddComponent<Engine::Camera>();
    _magnifyCamera->SetOrthographicSize(OrthographicSize);
    _magnifyCamera->SetDepth(1);
    // Every layer but that of the borders: the frame is drawn by the main camera and must not show
    // up inside the lens.
    _magnifyCamera->SetCullingMask(~(1u << MagnifyBordersLayer));

    auto border = _borders.begin();
    // PlaceBorders reaches the lines by index, so it relies on this order.
    for (const char* name : {"LeftBorder", "TopBorder", "RightBorder", "BottomBorder"}) {
        auto& object = Engine::GameObject::Create(name, &lens);
        object.SetLayer(MagnifyBordersLayer);
        auto& line = object.AddComponent<Engine::LineRenderer>();
        line.SetWidth(BorderWidth);
        line.SetColor({0, 0, 0, 1});
        line.SetSortingLayer(Engine::SortingLayer::Interface);
        *border++ = &line;
    }
}

void MagnifyGlass::Init(CameraController& camera, Vector2 worldSize, std::function<Bounds()> body)
{
    _mainCamera = camera;
    _worldSize = worldSize;
    _body = std::move(body);
}

void MagnifyGlass::Enable()
{
    _magnifyCamera->GetGameObject().SetActive(true);
}
void MagnifyGlass::Disable()
{
    _magnifyCamera->GetGameObject().SetActive(false);
}
void MagnifyGlass::SetPosition(Vector2 position)
{
    // Kept in pixels so that the lens stays on what is under a resting finger while the main
    // camera moves.
    _magnifyGlassPosition = _mainCamera->Cam().WorldToScreenPoint(position);
}

void MagnifyGlass::LateUpdate()
{
    if (!_magnifyCamera->IsActiveAndEnabled() || !_mainCamera)
        return;
    const Engine::PixelRect square = LensSquare();
    const Vector2 touched = _mainCamera->Cam().ScreenToWorldPoint(_magnifyGlassPosition);
    _magnifyCamera->SetPixelRect(square);
    // In a world 100 tiles wide, a touch at x = 1 aims the lens at 3 and one at x = 99 at 97.
    _magnifyCamera->GetGameObject().SetPosition(glm::clamp(touched, ShiftSize, _worldSize - ShiftSize));
    PlaceBorders(square);
}

void MagnifyGlass::KeepClearOf(Engine::Ui::RectTransform& element)
{
    // Elements that no longer exist are cleared out here; hidden ones stay listed and are passed
    // over in Blocked.
    std::erase_if(_keptClear, [](const auto& kept) { return !kept; });
    _keptClear.emplace_back(element);
}

// To the left of the finger, unless there is no room there, or something that must stay in view, or the player: then
// to its right, or else below what it would cover. Its border stays whole within the screen.
Engine::PixelRect MagnifyGlass::LensSquare() const
{
    // A screen 1920 pixels wide gives a side of 320.
    const int side = Engine::Screen::Width() / SquaresAcrossScreen;
    const int finger = RoundAwayFromZero(_magnifyGlassPosition.x);
    const int border = static_cast<int>(std::ceil(BorderOutside()));
    // The y axis points up, so this is the square's lower edge. With the safe area ending at 1080,
    // a side of 320, a border of 11 and no banner it is 749.
    const int top = static_cast<int>(Engine::Screen::SafeMax().y) - side - border - RoundAwayFromZero(BannerOffset());
    // With the finger at 1000 and a side of 320, the left square starts at 630 and the right one
    // at 1050.
    const int onTheLeft = finger - side - GapToFinger;
    const Engine::PixelRect left{onTheLeft, top, side, side};
    const Engine::PixelRect right{finger + GapToFinger, top, side, side};
    const auto fits = [&](const Engine::PixelRect& square) {
        return square.x >= border && square.x + side + border <= Engine::Screen::Width() && !Blocked(square);
    };
    // Beside the finger, or else beside the player, whose head a finger digging over it is near.
    std::vector<Engine::PixelRect> clearOfBody{left, right};
    if (const std::optional<Rect> body = BodyOnScreen()) {
        const int gap = GapToFinger / 5;
        clearOfBody.push_back({static_cast<int>(std::floor(body->x)) - side - gap, top, side, side});
        clearOfBody.push_back({static_cast<int>(std::ceil(body->Max().x)) + gap, top, side, side});
    }
    // The list is in order of preference, and the first square that fits and leaves the player
    // visible wins.
    for (const Engine::PixelRect& square : clearOfBody) {
        if (fits(square) && !CoversBody(square))
            return square;
    }
    // No such place, so covering the player is now accepted, but not leaving the screen or
    // covering a kept element.
    for (const Engine::PixelRect& square : {left, right}) {
        if (fits(square))
            return square;
    }
    // Neither side fits. The side is chosen by the room on the left alone, and the square then
    // moves down past whatever blocks it.
    Engine::PixelRect square = onTheLeft >= border ? left : right;
    for (int moves = 0; moves < 8; ++moves) {
        const std::optional<Rect> blocked = Blocked(square);
        if (!blocked)
            break;
        // An element whose lower edge is at 700 sends a square of side 320 to 370. Each move goes
        // lower, so an element already passed cannot block again; after 8 moves the square is
        // taken as it is.
        square.y = static_cast<int>(std::floor(blocked->y)) - side - GapToFinger / 5;
    }
    return square;
}

// Gives nothing when Init got no body function, and the player then plays no part in the choice.
std::optional<Rect> MagnifyGlass::BodyOnScreen() const
{
    if (!_body)
        return std::nullopt;
    const Engine::Camera& camera = _mainCamera->Cam();
    const Bounds body = _body();
    return Rect::FromMinMax(camera.WorldToScreenPoint(body.Min()), camera.WorldToScreenPoint(body.Max()));
}

bool MagnifyGlass::CoversBody(const Engine::PixelRect& square) const
{
    const std::optional<Rect> body = BodyOnScreen();
    const Rect lens{static_cast<float>(square.x), static_cast<float>(square.y), static_cast<float>(square.width),
                    static_cast<float>(square.height)};
    return body && !lens.Intersection(*body).IsEmpty();
}

float MagnifyGlass::BorderOutside() const
{
    const Engine::Camera& camera = _mainCamera->Cam();
    // Half the line's width times the pixels per tile. On a screen 1080 high with a camera size of
    // 5, a tile is 108 pixels and the result 10.8; it grows as the main camera zooms in.
    return BorderWidth / 2 * Engine::Screen::Size().y / (2 * camera.OrthographicSize());
}

std::optional<Rect> MagnifyGlass::Blocked(const Engine::PixelRect& square) const
{
    const Rect lens{static_cast<float>(square.x), static_cast<float>(square.y), static_cast<float>(square.width),
                    static_cast<float>(square.height)};
    for (const auto& element : _keptClear) {
        if (!element || !element->GetGameObject().ActiveInHierarchy())
            continue;
        // Returns the element's whole rectangle and not just the overlap, because LensSquare needs
        // its lower edge to get below it.
        if (const Rect covered = lens.Intersection(element->ScreenRect()); !covered.IsEmpty())
            return element->ScreenRect();
    }
    return std::nullopt;
}

void MagnifyGlass::PlaceBorders(Engine::PixelRect square)
{
    // The lines live in the world, so the square's corners are converted anew each frame to hold
    // the frame still on the screen while the camera moves or zooms.
    const Engine::Camera& camera = _mainCamera->Cam();
    const Vector2 min = camera.ScreenToWorldPoint(Vector2(square.x, square.y));
    const Vector2 max = camera.ScreenToWorldPoint(Vector2(square.x + square.width, square.y + square.height));
    // The horizontal lines run on by half a line's width at both ends, which fills the corners
    // that the vertical lines leave open.
    constexpr float Overlap = BorderWidth / 2;
    _borders[0]->SetPoints(min, {min.x, max.y});
    _borders[1]->SetPoints({min.x - Overlap, max.y}, {max.x + Overlap, max.y});
    _borders[2]->SetPoints({max.x, min.y}, max);
    _borders[3]->SetPoints({min.x - Overlap, min.y}, {max.x + Overlap, min.y});
}

float MagnifyGlass::BannerOffset()
{
    const AdvertisingController& advertising = AdvertisingController::Instance();
    // The banner's size is stretched by 1.6, which leaves a gap between it and the lens.
    return advertising.IsBannerShown() ? advertising.BannerSize() * BannerClearance : 0;
}

} // namespace Quorvale
