#pragma once

#include <vector>

namespace Orchardine::Platform
{

// A vector lent for the length of a call and given back with its storage, so that a call that needs
// a list for a moment allocates nothing once the spares have grown; calls may nest (each gets a
// vector of its own). Main thread only.
template <class T> class ScratchList
{
public:
    ScratchList()
    {
        if (!Spares().empty())
        {
            list.swap(Spares().back());
            Spares().pop_back();
        }
    }
    ~ScratchList()
    {
        list.clear();
        Spares().push_back(std::move(list));
    }
    ScratchList(const ScratchList&) = delete;
    ScratchList& operator=(const ScratchList&) = delete;

    std::vector<T>& operator*() { return list; }
    std::vector<T>* operator->() { return &list; }

private:
    static std::vector<std::vector<T>>& Spares()
    {
        static std::vector<std::vector<T>> spares;
        return spares;
    }

    std::vector<T> list;
};

} // namespace Orchardine::Platform
