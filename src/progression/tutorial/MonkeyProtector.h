#pragma once

#include "engine/base/Handle.h"
#include "engine/scene/Behaviour.h"
#include "ui/Toolkit.h"

namespace Quorvale {

class IInput;

// A veil over the whole screen that leaves one element to be tapped. The player stands still under it, keys or not,
// so that a lesson cannot be walked away from half way.
class MonkeyProtector final : public Engine::Behaviour {
public:
    static constexpr int RaisedOrder = 5;

    void Init(IInput& input) { _input = &input; }

    // With null the veil stays as it is, but nothing shows through.
    void Protect(Ui::RectTransform* element);
    void DisableProtection();

private:
    void LowerElement();
    void SetVeil(bool on);

    IInput* _input = nullptr;
    Engine::Handle<Engine::GameObject> _protected;
};

} // namespace Quorvale
