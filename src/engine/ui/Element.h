#pragma once

#include "engine/ui/RectTransform.h"

namespace Quorvale::Engine::Ui {

// A behaviour of an object in an interface tree.
class Element : public Behaviour {
public:
    RectTransform& GetRect() const;

private:
    mutable RectTransform* _rect = nullptr;
};

} // namespace Quorvale::Engine::Ui
