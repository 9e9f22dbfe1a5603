/*
 * Declares the controller that prints its own hash into a text of its layout.
 */
#pragma once

#include "engine/scene/Behaviour.h"
#include "ui/Toolkit.h"

namespace Quorvale {

class GetHashCodeController final : public Engine::Behaviour {
public:
    explicit GetHashCodeController(Engine::GameObject& object);

    void PrintHash();

private:
    Ui::Text& _result;
};

} // namespace Quorvale
