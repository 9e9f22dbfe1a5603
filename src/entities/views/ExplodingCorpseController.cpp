/*
 * Turns the sprites of a dead body into pieces that fly in arcs, turn along their path and fade.
 * StartExploding sets the side, clock and opacity that the pieces share and launches one piece for
 * each part with a sprite. Update then computes every place afresh from the start and the launch
 * velocity, until the opacity runs out and the object goes back to its pool.
 */
#include "entities/views/ExplodingCorpseController.h"

#include "core/Constants.h"
#include "core/IFrameEvents.h"
#include "core/IMainInstance.h"
#include "core/Main.h"
#include "core/RandomManager.h"
#include "core/pools/PoolManager.h"
#include "engine/base/Time.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/math/Math.h"
#include "engine/scene/GameObject.h"

namespace Quorvale {

namespace {

// Taken off once per unpaused frame whatever its length, so a corpse lasts about 1 / 0.0125 = 80
// frames.
constexpr float FadePerFrame = 0.0125f;
constexpr float MinSpeed = 3;
constexpr float MaxSpeed = 23;
constexpr int MinAngle = 15;
constexpr int MaxAngle = 90;
constexpr float Gravity = 3 * Constants::Gravity;

} // namespace

ExplodingCorpseController* ExplodingCorpseController::CreatePooled()
{
    return &Engine::Instantiate<ExplodingCorpseController>("ExplodingCorpse");
}

void ExplodingCorpseController::StartExploding(Vector2 hitDirection, std::span<Engine::SpriteRenderer* const> bodyParts)
{
    _side = Math::Sign(hitDirection.x);
    _time = 0;
    _alpha = 1;

    // The body's own material goes on to light the next creature.
    Engine::MaterialPtr material;
    std::size_t used = 0;
    for (const Engine::SpriteRenderer* part : bodyParts) {
        if (!part->GetSprite())
            continue;
        if (used == _pieces.size())
            _pieces.push_back(MakePiece());
        // The first material found is cloned once, and that clone serves this piece and those
        // after it.
        if (!material && part->SharedMaterial())
            material = part->SharedMaterial()->Clone();

        Piece& piece = _pieces[used++];
        piece.renderer->SetSharedMaterial(material);
        Launch(piece, *part);
    }

    // Pieces left from a larger body are only switched off: after one of nine parts, a body of six
    // hides three.
    for (std::size_t i = 0; i < _pieces.size(); ++i)
        _pieces[i].object->SetActive(i < used);
    if (used == 0)
        Dispose();
}

ExplodingCorpseController::Piece ExplodingCorpseController::MakePiece()
{
    auto& object = Engine::GameObject::Create("Piece", &GetGameObject());
    auto& renderer = Engine::GameObject::Create("Sprite", &object).AddComponent<Engine::SpriteRenderer>();
    renderer.SetSortingLayer(Engine::SortingLayer::Corpse);
    return {&object, &renderer};
}

void ExplodingCorpseController::Launch(Piece& piece, const Engine::SpriteRenderer& part)
{
    piece.renderer->SetSprite(part.GetSprite());
    piece.renderer->SetSortingOrder(part.SortingOrder());
    piece.renderer->SetColor(part.GetColor().WithAlpha(1));
    // Moving the child back by the sprite's centre puts the middle of the sprite on the piece's
    // own origin, which is then placed at the centre of the part's bounds.
    piece.renderer->GetGameObject().SetLocalPosition(-part.GetSprite()->LocalRect().Center());

    piece.object->SetLocalScale(part.GetGameObject().WorldTransform().Scale());
    piece.object->SetLocalRotation(0);
    piece.start = part.WorldBounds().center;
    piece.object->SetPosition(piece.start);

    // Nothing in the game reads where the pieces fly.
    const float speed = RandomManager::NextLookFloat(MinSpeed, MaxSpeed);
    piece.velocity = Math::Rotated({speed, 0}, static_cast<float>(RandomManager::NextLook(MinAngle, MaxAngle)));
}

void ExplodingCorpseController::Update()
{
    // The opacity is 0 until StartExploding has run and not above it once the fade is over, so an
    // idle object does nothing here.
    if (_alpha <= 0 || Main::Instance().GetFrameEvents().Paused())
        return;

    _alpha -= FadePerFrame;
    const Vector2 fallen(0, Gravity * _time);
    for (const Piece& piece : _pieces) {
        // Velocity lost so far is g * t; taking off half of it gives the mean velocity, so the
        // path is v * t - g * t² / 2. The side mirrors x only: with -1, a piece thrown at (10, 5)
        // goes left and still rises.
        const Vector2 travelled = (piece.velocity - fallen / 2.0f) * _time;
        piece.object->SetPosition(piece.start + Vector2(_side, 1) * travelled);
        piece.object->SetLocalRotation(_side * Math::AngleOf(piece.velocity - fallen));
        piece.renderer->SetAlpha(std::max(_alpha, 0.0f));
    }
    _time += Engine::Time::Delta();

    if (_alpha <= 0)
        Dispose();
}

void ExplodingCorpseController::Dispose()
{
    Main::Instance().GetPoolManager().Put(*this);
}

} // namespace Quorvale
