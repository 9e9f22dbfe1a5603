/*
 * Runs the full-screen map from a single number, _zoomValue, which PinchZoom moves and
 * HandleHalting settles when the fingers lift. Below _scaleStart the value sets the window's
 * opacity; above it, ZoomContainer turns it into a scale for the map container. Init has to supply
 * the world map before Show does anything, and Awake has to set _scaleStart before the zoom value
 * means anything. The painter delivers the picture through an event, while the marker icons are
 * built on first need and kept for later openings.
 */
#include "ui/map/WorldMapWindow.h"

#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Toolkit.h"
#include "player/IPlayer.h"
#include "services/AdvertisingPositioning.h"
#include "ui/framework/Layouts.h"
#include "ui/map/MiniMapContainer.h"
#include "ui/map/WorldMap.h"

#include <algorithm>

namespace Quorvale {

namespace {

constexpr float FadeSharePerThresholdPixel = 0.25f;

struct MiniMapIconData {
    MiniMapPointType type;
    std::string_view name; // of its object, and after "Ui/Marker" of its sprite
};

constexpr MiniMapIconData Icons[] = {
    {MiniMapPointType::Player, "Player"},
    {MiniMapPointType::PlayerTomb, "PlayerTomb"},
    {MiniMapPointType::Guide, "Guide"},
    {MiniMapPointType::DarkSpirit, "DarkSpirit"},
    {MiniMapPointType::MegaArcher, "MegaArcher"},
    {MiniMapPointType::MegaSlime, "MegaSlime"},
    {MiniMapPointType::MegaZombie, "MegaZombie"},
    {MiniMapPointType::Wyvern, "Wyvern"},
    {MiniMapPointType::PotionSeller, "PotionSeller"},
};

} // namespace

WorldMapWindow::WorldMapWindow(Engine::GameObject& object)
    : BaseWindow(&Ui::Find<Ui::Button>(object, "CloseButton")),
      _mapContainer(Layouts::Attach<MiniMapContainer>(object.Child("MapContainer")))
{
    _mapContainer.SetEnabled(false);
    // Subscribed before Init hands the painter its map, so the first pair of textures is not
    // missed. Null pointers pass through as well and leave the images without a texture.
    _painter.TexturesChanged.Subscribe(*this,
                                       [&object](const Engine::TexturePtr& left, const Engine::TexturePtr& right) {
                                           Ui::Find<Ui::RawImage>(object, "Left").texture = left;
                                           Ui::Find<Ui::RawImage>(object, "Right").texture = right;
                                       });
    // The shift is just stored; it takes effect the next time ZoomContainer asks for the centre.
    Ui::Find<AdvertisingPositioning>(object, "ADS container").ContainerShifted.Subscribe(*this, [this](float shift) {
        _bannerShift = shift;
    });
}

void WorldMapWindow::Awake()
{
    BaseWindow::Awake();
    // A drag threshold of 10 pixels gives 2.5, which at PINCH_SPEED takes a pinch of 500 pixels to
    // fade in fully.
    _scaleStart = static_cast<float>(Ui::Toolkit::Instance().Events().dragThreshold) * FadeSharePerThresholdPixel;
}

void WorldMapWindow::Init(WorldMap& worldMap)
{
    _worldMap = worldMap;
    _painter.Init(worldMap);
}

void WorldMapWindow::Show(const IPlayer& player, bool byZoom)
{
    // Showing an open map again would throw away the zoom and position the user has reached.
    if (IsOpen() || !_worldMap)
        return;
    BaseWindow::Show();
    // The value has to agree with the scale given to the container below: CENTER_SCALE past the
    // start is 5 + 1 - 3 = 3, which is CENTER_SCALE again.
    _zoomValue = byZoom ? 0 : _scaleStart + CENTER_SCALE;
    _needToScaleUp = byZoom;
    SetAlpha(byZoom ? 0 : 1);

    _mapContainer.SetEnabled(true);
    _mapContainer.Show(player.CurrentPosWorld(), CENTER_SCALE);
    // Icons are brought up to date at opening; they do not follow their markers while the window
    // stays open.
    for (const MapData& marker : _worldMap->MiniMapPoints())
        ShowMarker(marker);
    if (const auto own = _miniMapPoints.find(MiniMapPointType::Player); own != _miniMapPoints.end())
        own->second->GetGameObject().SetParent(&_mapContainer.Content().GetGameObject()); // over the others
    _painter.Refresh();
}

void WorldMapWindow::Hide()
{
    _zoomValue = 0;
    _mapContainer.SetEnabled(false);
    _needToScaleUp = true;
    SetAlpha(1);
    BaseWindow::Hide();
}

void WorldMapWindow::ShowMarker(const MapData& marker)
{
    // No icon is built for a marker that is hidden or whose type has no entry in Icons. Once
    // built, an icon is reused and merely moved, shown or hidden.
    if (!_miniMapPoints.contains(marker.pointType)) {
        const auto* icon = std::ranges::find(Icons, marker.pointType, &MiniMapIconData::type);
        if (!marker.needToDraw || icon == std::end(Icons))
            return;
        Engine::GameObject& object = Layouts::Build("MapMarker", &_mapContainer.Content().GetGameObject());
        object.SetName(std::string(icon->name));
        auto& image = object.RequireComponent<Ui::Image>();
        image.SetSpriteByName("Ui/Marker" + object.Name());
        image.SetNativeSize();
        _miniMapPoints[marker.pointType] = &image.GetRect();
    }
    Ui::RectTransform& icon = *_miniMapPoints[marker.pointType];
    // Being a child of the content, the icon takes its position in tiles and moves and scales with
    // the map.
    icon.anchoredPosition = marker.position.ToVector2();
    icon.GetGameObject().SetActive(marker.needToDraw);
}

// The map fades in and out with the pinch; the close button stays in full view all the while.
void WorldMapWindow::SetAlpha(float alpha)
{
    if (alpha > 1)
        return;
    GetGameObject().RequireComponent<Ui::Image>().color.a = alpha;
    for (Engine::GameObject* part : GetGameObject().Child("ADS container").Children()) {
        if (part->Name() != "CloseButton")
            Ui::RectTransform::Of(*part).feedback.tint.a = alpha;
    }
}

void WorldMapWindow::PinchZoom(float magnitude)
{
    const float step = magnitude * PINCH_SPEED;
    // The step that would carry an opening pinch past the start jumps to the opening scale
    // instead. With a start of 2.5 and a value of 2.4, 30 pixels make a step of 0.15, more than
    // the 0.1 left, so the value becomes 5.5 and the map opens at scale 3.
    if (_needToScaleUp && std::abs(_scaleStart - _zoomValue) < std::abs(step)) {
        _needToScaleUp = false;
        _zoomValue = _scaleStart + CENTER_SCALE;
    } else {
        _zoomValue = std::clamp(_zoomValue + step, 0.0f, _scaleStart + MAX_SCALE);
    }

    if (_zoomValue <= 0)
        return Hide();
    SetAlpha(std::min(1.0f, _zoomValue / _scaleStart));
    if (_zoomValue >= _scaleStart && magnitude != 0)
        ZoomContainer();
}

void WorldMapWindow::HandleHalting()
{
    // With a start of 2.5, letting go below 1.25 closes the map, and from there up to 2.5 brings
    // it back in full. Above the start it is already opaque and stays as it is.
    if (_zoomValue < _scaleStart / 2)
        return Hide();
    if (_zoomValue > _scaleStart)
        return;
    SetAlpha(1);
    // A map still being opened settles at scale 3; one that was open and has been pinched back
    // into the fade settles at scale 5, where the fade meets the zoom. The exchange also ends the
    // opening phase, so PinchZoom will not snap later.
    _zoomValue = _scaleStart + (std::exchange(_needToScaleUp, false) ? CENTER_SCALE : MIN_SCALE);
    ZoomContainer();
}

void WorldMapWindow::ZoomContainer()
{
    // The tile in the middle has to be read before the scale changes, or the zoom would drift away
    // from it.
    const Vector2i tile(_mapContainer.Content().ScreenToLocal(ScreenCenter()));
    // The scale falls as the value rises: 1 past the start gives 5, 3 gives 3 and 5 gives 1.
    _mapContainer.PinchZoom(MAX_SCALE + MIN_SCALE - (_zoomValue - _scaleStart), tile);
}

// The middle of what the banner leaves of the screen.
Vector2 WorldMapWindow::ScreenCenter() const
{
    constexpr float ReferenceHeight = 800;
    constexpr float Allowance = 0.025f;
    const Vector2 screen = Engine::Screen::Size();
    // On a screen of 2400 by 1080 this is 0.675; the height adds 0.025 and the wide shape 0.05,
    // which makes 0.75. A banner shift of 100 then lowers the centre's y from 540 to 465.
    float pixelsPerShift = screen.y / 2 / ReferenceHeight;
    if (screen.y != ReferenceHeight)
        pixelsPerShift += Allowance;
    if (screen.x / screen.y > 2)
        pixelsPerShift += screen.y > ReferenceHeight ? 2 * Allowance : Allowance;
    return screen / 2.0f - Vector2(0, pixelsPerShift * _bannerShift);
}

} // namespace Quorvale
