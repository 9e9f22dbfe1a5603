#pragma once

#include "engine/base/Tracked.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace Quorvale {

// One slot of the locator: a plain object that it owns, or a behaviour that the scene does.
template <class Interface>
class Service final {
public:
    explicit Service(const char* name) : _name(name) {}

    // The previous service ends before the new one begins.
    template <class Class = Interface, class... Args>
    Class& Make(Args&&... args)
    {
        Reset();
        auto made = std::make_shared<Class>(std::forward<Args>(args)...);
        _service = made.get();
        _owned = made;
        return *made;
    }

    template <class Class>
    Class& Adopt(Class& behaviour)
    {
        Reset();
        _service = &behaviour;
        _life = behaviour.CurrentLife();
        return behaviour;
    }

    void Reset()
    {
        _owned.reset(); // still reachable while it is being destroyed
        _service = nullptr;
        _life.reset();
    }

    explicit operator bool() const { return _service && (!_life || _life->IsAlive()); }

    Interface& operator*() const
    {
        if (!*this)
            throw std::logic_error(std::string(_name) + " is not there at this point of the game");
        return *_service;
    }
    Interface* operator->() const { return &**this; }

private:
    const char* _name;
    Interface* _service = nullptr;
    std::shared_ptr<void> _owned;
    std::optional<Engine::Life> _life;
};

} // namespace Quorvale
