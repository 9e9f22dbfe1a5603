/*
 * Keeps a setting in an atomic cache and passes changes on to the preference store. The
 * constructor fills the cache from the store, and Set updates it before Write saves the value and
 * raises the event.
 */
#include "persistence/settings/PrefComponent.h"

#include "core/threads/ThreadProcessor.h"
#include "engine/files/Preferences.h"

namespace Quorvale {
namespace {

namespace Store = Engine::Preferences;

bool Load(const std::string& key, bool fallback)
{
    // Only a stored 1 counts as true; a 2 would read as false.
    return Store::GetInt(key, fallback ? 1 : 0) == 1;
}

int Load(const std::string& key, int fallback)
{
    return Store::GetInt(key, fallback);
}

float Load(const std::string& key, float fallback)
{
    return Store::GetFloat(key, fallback);
}

// The store holds 32 bits a key: the low half goes under "<key>L", the high half under "<key>R".
std::int64_t Load(const std::string& key, std::int64_t fallback)
{
    // Unsigned, so that a low half with its top bit set isn't widened to a negative number, which
    // would overwrite the high half in the OR.
    const auto low = static_cast<std::uint32_t>(Store::GetInt(key + 'L', static_cast<int>(fallback)));
    const std::int64_t high = Store::GetInt(key + 'R', static_cast<int>(fallback >> 32));
    return high << 32 | low;
}

void Save(const std::string& key, int value)
{
    Store::SetInt(key, value);
}

void Save(const std::string& key, float value)
{
    Store::SetFloat(key, value);
}

void Save(const std::string& key, std::int64_t value)
{
    Store::SetInt(key + 'L', static_cast<int>(value));
    Store::SetInt(key + 'R', static_cast<int>(value >> 32));
}

} // namespace

template <class T>
PrefComponent<T>::PrefComponent(std::string key, T defaultValue)
    : _key(std::move(key)), _cache(Load(_key, defaultValue))
{
}

template <class T>
void PrefComponent<T>::Set(T value)
{
    _cache = value;
    if (ThreadProcessor::IsMainThread())
        Write();
    else
        ThreadProcessor::Instance().AddTask(_life, [this] { Write(); }, Priority::MainThread);
}

template <class T>
void PrefComponent<T>::Write()
{
    // Takes the value current when the write runs. If another thread sets 3 and then 5 before the
    // main thread gets there, 5 is saved and raised twice.
    const T value = _cache;
    Save(_key, value);
    ValueChanged.Raise(value);
}

// The template bodies are in this source file, so a further type needs a line here to link.
template class PrefComponent<bool>;
template class PrefComponent<int>;
template class PrefComponent<float>;
template class PrefComponent<std::int64_t>;

} // namespace Quorvale
