#pragma once

#include <memory>

namespace Orchardine
{

// Lets the save reader and writer reach a type's non-public parts: its parameterless constructor
// and its field list. A save type with either one private declares `friend struct SaveAccess;`.
struct SaveAccess
{
    template <class T> static constexpr bool HasFields = requires { T::Fields; };

    template <class T> static constexpr const auto& Fields() { return T::Fields; }

    template <class T> static T Make() { return T(); }

    template <class T> static std::unique_ptr<T> Create() { return std::unique_ptr<T>(new T()); }
};

} // namespace Orchardine
