#pragma once

#include <vector>

namespace Orchardine
{

// A list field that reading fills in place: items read from a save are appended to the items the
// constructor already put there. A plain std::vector field is an array and is replaced instead.
template <class T> class SaveList : public std::vector<T>
{
public:
    using std::vector<T>::vector;
};

} // namespace Orchardine
