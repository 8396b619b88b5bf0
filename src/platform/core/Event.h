#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace Orchardine::Platform
{

// A multicast event. Handlers may subscribe or unsubscribe while the event is being raised:
// a handler added during Invoke runs from the next Invoke on, a removed one no longer runs.
template <class... Args> class Event
{
public:
    using Handler = std::function<void(Args...)>;

    // Returns an id for Unsubscribe.
    int Subscribe(Handler handler)
    {
        int id = nextId++;
        handlers.push_back({id, std::move(handler)});
        return id;
    }

    void Unsubscribe(int id)
    {
        for (auto& entry : handlers)
            if (entry.id == id) entry.id = 0;
        if (invokeDepth == 0) Compact();
    }

    void Invoke(Args... args)
    {
        ++invokeDepth;
        size_t count = handlers.size();
        for (size_t i = 0; i < count; ++i)
        {
            if (handlers[i].id == 0) continue;
            Handler handler = handlers[i].handler; // the vector may grow during the call
            handler(args...);
        }
        if (--invokeDepth == 0) Compact();
    }

    void Clear()
    {
        for (auto& entry : handlers)
            entry.id = 0;
        if (invokeDepth == 0) Compact();
    }

    size_t Count() const
    {
        size_t count = 0;
        for (const auto& entry : handlers)
            if (entry.id != 0) ++count;
        return count;
    }

private:
    struct Entry
    {
        int id;
        Handler handler;
    };

    void Compact()
    {
        std::erase_if(handlers, [](const Entry& entry) { return entry.id == 0; });
    }

    std::vector<Entry> handlers;
    int nextId = 1;
    int invokeDepth = 0;
};

} // namespace Orchardine::Platform
