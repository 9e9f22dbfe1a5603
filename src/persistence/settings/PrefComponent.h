#pragma once

#include "engine/base/Event.h"
#include "engine/base/Tracked.h"

#include <atomic>
#include <concepts>
#include <cstdint>
#include <string>

namespace Quorvale {

// One stored setting. Made on the main thread; Get and Set work on any.
template <class T>
class PrefComponent final {
public:
    PrefComponent(std::string key, T defaultValue);

    T Get() const { return _cache; }
    // Seen by Get at once. The store is written, and ValueChanged raised, on the main thread.
    void Set(T value);
    void Increment()
        requires std::same_as<T, int>
    {
        Set(Get() + 1);
    }

    Engine::Event<T> ValueChanged;

private:
    void Write();

    std::string _key;
    std::atomic<T> _cache;
    Engine::Tracked _life; // owns the writes posted from other threads
};

using BoolPrefComponent = PrefComponent<bool>;
using IntPrefComponent = PrefComponent<int>;
using FloatPrefComponent = PrefComponent<float>;
using LongPrefComponent = PrefComponent<std::int64_t>;

} // namespace Quorvale
