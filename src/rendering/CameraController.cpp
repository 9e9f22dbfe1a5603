#include "rendering/CameraController.h"

#include "core/Main.h"
#include "engine/audio/AudioDevice.h"
#include "engine/graphics/Camera.h"
#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "entities/LivingCreatureController.h"
#include "entities/views/LivingCreatureGO.h"
#include "persistence/settings/PrefsManager.h"
#include "player/IPlayer.h"
#include "rendering/parallax/Parallaxing.h"
#include "world/IWorld.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Quorvale {
namespace {

// Of the screen's own pixels, at the widest view: fewer drawn ones where a page draws fewer than its screen shows, so
// that a tile is as large on the screen either way.
float PixelsPerTile()
{
    return 30 / Engine::Screen::ShownScale();
}
// A size that is a whole step must not round to the next one.
constexpr float ScaleTolerance = 0.001f;

float SizeAtScale(float scale)
{
    return Engine::Screen::Size().y / (2 * PixelsPerTile() * std::max(scale, 1.0f));
}
float ScaleAtSize(float size)
{
    return Engine::Screen::Size().y / (2 * PixelsPerTile() * size);
}

// Between two whole steps the size moves in proportion, so that half a step of a pinch goes half-way in size, and a
// gesture ends on the step that it came nearer, whichever way it went.
float PositionAtSize(float size)
{
    const float step = std::max(1.0f, std::floor(ScaleAtSize(size)));
    return step + (SizeAtScale(step) - size) / (SizeAtScale(step) - SizeAtScale(step + 1));
}
float SizeAtPosition(float position)
{
    const float step = std::max(1.0f, std::floor(position));
    return SizeAtScale(step) - (position - step) * (SizeAtScale(step) - SizeAtScale(step + 1));
}

// Unlike std::clamp, this is defined when the view is larger than the world.
float Confine(float value, float min, float max)
{
    return std::max(min, std::min(value, max));
}

} // namespace

CameraController& CameraController::Create()
{
    return Engine::GameObject::Create("Main Camera").AddComponent<CameraController>();
}

void CameraController::Awake()
{
    _camera = &GetGameObject().AddComponent<Engine::Camera>();
    _screenSize = Engine::Screen::Size();
    Settle(SnappedInitialSize());
    Main::Instance().GameEjected.Subscribe(*this, [this] {
        _player.Reset();
        _onBiomeChanged.Disconnect();
    });
}

float CameraController::InitialSize()
{
    if (const float chosen = Main::Instance().GetPrefsManager().CameraSizeComponent.Get(); chosen > 0)
        return Confine(chosen, MinCamSize, MaxCamSize());
    // The screen's own density, as the screen's own pixels measure the steps.
    const float dpi = Engine::Screen::Dpi() * Engine::Screen::ShownScale();
    return dpi < 300 ? MaxCamSize() : dpi < 400 ? 18 : dpi < 500 ? 15 : 13;
}

float CameraController::SnappedInitialSize()
{
    return SizeAtScale(std::ceil(ScaleAtSize(InitialSize()) - ScaleTolerance));
}

void CameraController::Settle(float size)
{
    _actualCamSize = _lastPerfectSize = size;
    _camera->SetOrthographicSize(size);
    _camera->SetSnapsToPixels(true);
}

void CameraController::Init(IPlayer& player)
{
    _player = player;
    GetGameObject().SetPosition(player.TrPosition());
    _parallax = Engine::Instantiate<Parallaxing>("Parallax");
    _parallax->Init();
    _parallax->SetBiome(player.GetBiomeId(), player.TrPosition());
    _onBiomeChanged = player.BiomeChanged.Subscribe(
        [this](BiomeId biome) { _parallax->SetBiome(biome, GetGameObject().Position()); });
}

void CameraController::LateUpdate()
{
    if (_screenSize != Engine::Screen::Size())
        FollowResize();
    UpdatePos(false);
}

// A zoom that the player chose keeps its tiles' size in pixels, so that a larger window shows more of the world and
// a phone turned and turned back shows what it did, as far as the camera's narrowest view allows on the new screen.
// Otherwise the screen's density chooses again.
void CameraController::FollowResize()
{
    const float chosenScale = std::round(_screenSize.y / (2 * PixelsPerTile() * _lastPerfectSize));
    _screenSize = Engine::Screen::Size();
    // As narrow as a pinch can take it, which ends on the whole step past the narrowest size.
    const float scale = std::min(chosenScale, std::max(1.0f, std::ceil(ScaleAtSize(MinCamSize) - ScaleTolerance)));
    const bool chosen = Main::Instance().GetPrefsManager().CameraSizeComponent.Get() > 0;
    Settle(chosen ? SizeAtScale(scale) : SnappedInitialSize());
    _nextPerfectSize = _lastPerfectSize;
    CamSizeChanged.Raise();
}

void CameraController::UpdatePos(bool force)
{
    const EntityGO* view = _player ? _player->GetLivingCreatureController().GetEntityGO() : nullptr;
    if (!view)
        return;

    const Vector2 world = Main::Instance().GetWorld().Size().ToVector2();
    const float halfWidth = CurrentCamSize() * ScreenFactor();
    const Vector2 target = view->ModelPosition().Position();
    const Vector2 position{Confine(target.x, halfWidth - 0.5f, world.x - halfWidth - 0.5f),
                           Confine(target.y, -0.5f, world.y - halfWidth / 2 + 0.5f)};
    GetGameObject().SetPosition(position);
    Engine::AudioDevice::Current().listener = position;
    _parallax->UpdateParallax(position, force);
}

void CameraController::PinchZoom(float zoomValue, bool finished)
{
    const float step = std::abs(zoomValue) < 1 ? 0 : zoomValue * ZOOM_SPEED;
    const bool snaps = GetNextSize(step);
    if (finished) {
        if (!std::exchange(_zoomed, false))
            return;
        Settle(snaps ? _nextPerfectSize : _lastPerfectSize);
        Main::Instance().GetPrefsManager().CameraSizeComponent.Set(CurrentCamSize());
        return;
    }
    if (step == 0)
        return;

    _zoomed = true;
    _actualCamSize = Confine(_actualCamSize + step, MinCamSize, MaxCamSize());
    if (snaps)
        _lastPerfectSize = _nextPerfectSize;
    _camera->SetSnapsToPixels(false);
    _camera->SetOrthographicSize(snaps ? _nextPerfectSize : _actualCamSize);
    UpdatePos(true);
    CamSizeChanged.Raise();
}

// Aims at the whole step that the pinch is heading for, and answers whether that is now the nearer one.
bool CameraController::GetNextSize(float zoomStep)
{
    if (zoomStep != 0) {
        const float scale = ScaleAtSize(Confine(_actualCamSize + zoomStep, MinCamSize, MaxCamSize()));
        _nextPerfectSize = SizeAtScale(zoomStep > 0 ? std::floor(scale) : std::ceil(scale));
    }
    return std::abs(_actualCamSize - _lastPerfectSize) >= std::abs(_actualCamSize - _nextPerfectSize);
}

float CameraController::PinchForSteps(float steps) const
{
    const float position = std::clamp(PositionAtSize(_actualCamSize) - steps, 1.0f, PositionAtSize(MinCamSize));
    return (SizeAtPosition(position) - _actualCamSize) / ZOOM_SPEED;
}

float CameraController::StepsToWidest() const
{
    return PositionAtSize(_actualCamSize) - 1;
}

float CameraController::CurrentCamSize() const
{
    return _camera->OrthographicSize();
}
float CameraController::MaxCamSize()
{
    return SizeAtScale(1);
}
float CameraController::ScreenFactor()
{
    return Engine::Screen::Size().x / Engine::Screen::Size().y;
}

} // namespace Quorvale
