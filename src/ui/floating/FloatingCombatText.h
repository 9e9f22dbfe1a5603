#pragma once

#include "core/IPoolable.h"
#include "engine/base/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"

#include <string>

namespace Quorvale {

namespace Engine::Ui {
class Text;
}

// One floating label. It goes back to its pool two seconds after it was last shown or updated.
class FloatingCombatText final : public Engine::Behaviour, public IPoolable {
public:
    static constexpr PoolPolicy Pooling{.startCapacity = 3, .maxCapacity = 10};
    static FloatingCombatText* CreatePooled();

    // The label drifts to its rest, 2 tiles to the right of `worldPos` and `order` + 3 above it.
    void Show(const std::string& text, Vector2 worldPos, int order, Color color);
    void ShowDropText(const std::string& name, int value, Vector2 worldPos, int order, Color color);

    // Where the label comes to rest, in the world, as large as its text is drawn.
    Rect Rest() const;
    void SetRest(Vector2 middle) { _finishPos = middle; }
    // Never smaller on the screen than the interface's own captions, however wide the view.
    float Scale() const;

    void UpdateText(const std::string& text);
    // These two add to the number shown.
    void UpdateStackValue(const std::string& name, int value);
    void UpdateDamageValue(int value);

    void Dispose() override;

    Engine::Event<FloatingCombatText&> Disposed;

private:
    void Update() override;

    Engine::Ui::Text* _textMesh = nullptr;
    Vector2 _finishPos;
    float _timer = 0;
    int _stackCount = 0;
};

} // namespace Quorvale
