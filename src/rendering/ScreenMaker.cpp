/*
 * Photographs a creature's view into a square texture and cuts an icon out of its middle. The view
 * is borrowed from the pool, moved to a layer of its own that the camera draws, centred and lit,
 * then given its old layer back before it returns to the pool. The camera stays disabled and is
 * used only through an explicit render.
 */
#include "rendering/ScreenMaker.h"

#include "core/Constants.h"
#include "core/Main.h"
#include "core/assets/ResourceManager.h"
#include "core/pools/PoolManager.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/scene/GameObject.h"
#include "entities/EntitySettings.h"
#include "entities/views/LivingCreatureGO.h"

namespace Quorvale {
namespace {

constexpr float PixelsPerTile = 51;
constexpr Vector4 FullLight{0, 1, 1, 0};

} // namespace

void ScreenMaker::Awake()
{
    _cam = &GetGameObject().AddComponent<Engine::Camera>();
    _cam->SetEnabled(false);
    // The orthographic size is half the height seen, in tiles: 512 / (2 * 51) is about 5.02, so
    // that one tile covers 51 pixels, the density that the sprite is created with.
    _cam->SetOrthographicSize(TEXTURE_SIZE / (2 * PixelsPerTile));
    _cam->SetCullingMask(1u << Constants::ScreenMakerLayer);
    _cam->SetBackgroundColor({0, 0, 0, 0});
}

Engine::SpritePtr ScreenMaker::MakeIcon(EntityId id)
{
    IMainInstance& main = Main::Instance();
    EntityGO* view = EntityGO::FromPool(main, id);
    if (!view)
        return nullptr;
    const Vector2 size = main.GetResourceManager().GetEntitySettings(id).size;

    Engine::TexturePtr photo = TakePhoto(*view, size);
    main.GetPoolManager().Put(*view);
    return Engine::Sprite::Create(std::move(photo), Crop(size), Vector2(0.5f), PixelsPerTile);
}

Rect ScreenMaker::Crop(Vector2 creatureSize)
{
    // A creature of 2 by 3 tiles keeps 153 by 229.5 pixels. One 8 tiles high would need 612, and
    // shrinks to 550.8 and then 495.7; both sides shrink together, so the proportions hold.
    Vector2 size = creatureSize * 1.5f * PixelsPerTile;
    while (size.x > TEXTURE_SIZE || size.y > TEXTURE_SIZE)
        size *= 0.9f;
    const Vector2 center(TEXTURE_SIZE / 2.0f);
    return Rect::FromMinMax(center - size / 2.0f, center + size / 2.0f);
}

Engine::TexturePtr ScreenMaker::TakePhoto(EntityGO& view, Vector2 creatureSize)
{
    Engine::GameObject& model = view.GetGameObject();
    const int usualLayer = model.Layer();
    model.SetLayer(Constants::ScreenMakerLayer, true);
    model.SetPosition(GetGameObject().Position() - creatureSize / 2.0f);
    model.SetLocalRotation(0);
    view.SetBlockLight(FullLight);
    if (auto* creature = dynamic_cast<LivingCreatureGO*>(&view))
        creature->UpdateHealth(1, 1);

    Engine::TexturePtr photo =
        Engine::Texture::Create(Engine::Graphics::RenderToImage(*_cam, TEXTURE_SIZE, TEXTURE_SIZE));
    photo->SetFilter(Engine::TextureFilter::Mipmapped);
    model.SetLayer(usualLayer, true);
    return photo;
}

} // namespace Quorvale
