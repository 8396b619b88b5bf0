#pragma once

#include "core/runtime/AtomicSharedPtr.h"

#include <atomic>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Orchardine
{

// A multicast event whose listener list is swapped as a whole (compare-and-swap loop), so that
// listeners may be added and removed from any thread. Invoke runs the listeners of the list as it
// stood when the call began; one removed meanwhile still runs in that call.
template <class... Args> class AtomicEvent
{
public:
    using Handler = std::function<void(Args...)>;

    AtomicEvent() = default;
    // Copies take the listeners as they stand (authored records are copied while loading).
    AtomicEvent(const AtomicEvent& other) : list(other.list.load()), nextId(other.nextId.load()) {}
    AtomicEvent& operator=(const AtomicEvent& other)
    {
        list.store(other.list.load());
        nextId.store(other.nextId.load());
        return *this;
    }

    // Returns an id for Unsubscribe.
    int Subscribe(Handler handler)
    {
        int id = nextId.fetch_add(1);
        Swap(
            [&](List& entries)
            {
                entries.push_back({id, handler});
                return true;
            });
        return id;
    }

    // Removes the listener of that id; an unknown id changes nothing.
    void Unsubscribe(int id)
    {
        Swap([&](List& entries)
             { return std::erase_if(entries, [id](const Entry& e) { return e.id == id; }) > 0; });
    }

    void Clear() { list.store(nullptr); }

    bool HasListeners() const
    {
        std::shared_ptr<const List> current = list.load();
        return current && !current->empty();
    }

    void Invoke(Args... args) const
    {
        std::shared_ptr<const List> current = list.load();
        if (!current) return;
        for (const Entry& entry : *current)
            entry.handler(args...);
    }

private:
    struct Entry
    {
        int id;
        Handler handler;
    };
    using List = std::vector<Entry>;

    // Builds a changed copy of the list and publishes it unless another thread published first,
    // then tries again on that thread's list. `change` answers whether it changed anything.
    template <class Change> void Swap(Change&& change)
    {
        std::shared_ptr<const List> current = list.load();
        for (;;)
        {
            auto next = current ? std::make_shared<List>(*current) : std::make_shared<List>();
            if (!change(*next)) return;
            if (list.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(next)))) return;
        }
    }

    AtomicSharedPtr<const List> list;
    std::atomic<int> nextId{1};
};

} // namespace Orchardine
