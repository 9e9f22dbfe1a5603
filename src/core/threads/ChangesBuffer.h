#pragma once

#include <mutex>
#include <utility>
#include <vector>

namespace Quorvale {

// Hands small messages from any thread to one consumer, in batches.
template <class T>
class ChangesBuffer final {
public:
    void AddMessage(T message)
    {
        const std::scoped_lock lock(_mutex);
        _messages.push_back(std::move(message));
    }

    // Takes the messages queued so far, oldest first; those added meanwhile wait for the next batch.
    std::vector<T> GetBlockChangedData()
    {
        const std::scoped_lock lock(_mutex);
        return std::exchange(_messages, {});
    }

    int Count() const
    {
        const std::scoped_lock lock(_mutex);
        return static_cast<int>(_messages.size());
    }

    void Clear() { GetBlockChangedData(); }

private:
    mutable std::mutex _mutex;
    std::vector<T> _messages;
};

} // namespace Quorvale
