#pragma once

#include "core/Vector2i.h"
#include "engine/scene/Behaviour.h"

namespace Quorvale {

// The frame over the cell that the player digs or builds at.
class TileCursor final : public Engine::Behaviour {
public:
    // It starts hidden.
    static TileCursor& Create();

    void Show(Vector2i worldPos);
    void Hide();
    bool IsShown() const;

private:
    void Awake() override;
    void Update() override;
};

} // namespace Quorvale
