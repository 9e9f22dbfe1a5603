#pragma once

#include <algorithm>
#include <utility>
#include <vector>

namespace Quorvale::Engine {

// A small map that keeps the order of insertion, for rules whose outcome depends on it. Lookup is linear.
template <class Key, class Value>
class OrderedMap final {
public:
    using Entry = std::pair<Key, Value>;

    Value* Find(const Key& key) { return const_cast<Value*>(std::as_const(*this).Find(key)); }
    const Value* Find(const Key& key) const
    {
        const auto found = std::ranges::find(_entries, key, &Entry::first);
        return found != _entries.end() ? &found->second : nullptr;
    }
    bool Contains(const Key& key) const { return Find(key) != nullptr; }

    // A key that is present keeps its value; answers whether it was new.
    bool Add(const Key& key, Value value)
    {
        if (Contains(key))
            return false;
        _entries.emplace_back(key, std::move(value));
        return true;
    }

    Value& operator[](const Key& key)
    {
        Value* found = Find(key);
        return found ? *found : _entries.emplace_back(key, Value{}).second;
    }

    bool Remove(const Key& key)
    {
        return std::erase_if(_entries, [&](const Entry& entry) { return entry.first == key; }) > 0;
    }
    void Clear() { _entries.clear(); }

    auto begin() { return _entries.begin(); }
    auto end() { return _entries.end(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }
    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }

private:
    std::vector<Entry> _entries;
};

} // namespace Quorvale::Engine
