#pragma once

#include "engine/scene/Behaviour.h"
#include "ui/Toolkit.h"

#include <deque>
#include <string>

namespace Quorvale {

// Short news that pops up above the hotbar, one piece after another, in any scene. It takes no taps.
class Toast final : public Engine::Behaviour {
public:
    static constexpr float Seconds = 4;

    struct News {
        std::string icon; // "<Atlas>/<name>"
        std::string heading;
        std::string text;
        float seconds = Seconds; // on display
    };

    static Toast& Create(Engine::GameObject& parent);

    explicit Toast(Engine::GameObject& object);

    void Show(News news);
    void Clear();

private:
    Engine::Routine ShowAll();

    Engine::GameObject& _card;
    std::deque<News> _waiting; // the first is on display
};

} // namespace Quorvale
