#pragma once

#include "core/IPoolable.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"

#include <span>
#include <vector>

namespace Quorvale {

namespace Engine {
class SpriteRenderer;
}

// Throws the parts of a dead body away from the blow, fades them out and goes back to its pool.
class ExplodingCorpseController final : public Engine::Behaviour, public IPoolable {
public:
    static constexpr PoolPolicy Pooling{};
    static ExplodingCorpseController* CreatePooled();

    void StartExploding(Vector2 hitDirection, std::span<Engine::SpriteRenderer* const> bodyParts);

    void Dispose() override;

private:
    struct Piece {
        Engine::GameObject* object;       // turns about the middle of the sprite
        Engine::SpriteRenderer* renderer; // on a child of it
        Vector2 start{0, 0};
        Vector2 velocity{0, 0}; // at the launch, as if thrown to the right
    };

    void Update() override;
    Piece MakePiece();
    static void Launch(Piece& piece, const Engine::SpriteRenderer& part);

    std::vector<Piece> _pieces; // kept between uses
    float _side = 1;
    float _time = 0;
    float _alpha = 0;
};

} // namespace Quorvale
