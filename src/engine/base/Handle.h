#pragma once

#include "engine/base/Tracked.h"

#include <concepts>
#include <cstddef>
#include <stdexcept>

namespace Quorvale::Engine {

// A reference to a Tracked object that may be kept across frames: it reads as empty once the object has been
// destroyed or given back to its pool. T may be incomplete wherever no handle is made from an object.
template <class T>
class Handle final {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : _object(object), _life(object ? object->CurrentLife() : Life()) {}

    template <std::derived_from<T> U>
    Handle(U& object) : Handle(static_cast<T*>(&object))
    {
    }

    template <class U>
        requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
    Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.Get()))
    {
    }

    T* Get() const { return _life.IsAlive() ? _object : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = {}; }

    // Using a stale handle is an error that can be caught and logged, never a stray access.
    T& operator*() const
    {
        if (T* object = Get())
            return *object;
        throw std::logic_error("The object behind a handle is gone");
    }
    T* operator->() const { return &**this; }

    bool operator==(const Handle& other) const { return Get() == other.Get(); }
    bool operator==(const T* object) const { return Get() == object; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    T* _object = nullptr;
    Life _life;
};

} // namespace Quorvale::Engine
