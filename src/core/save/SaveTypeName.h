#pragma once

#include <string>
#include <typeinfo>

namespace Orchardine
{

// The full name of a save type, as used in save keys and messages: the type's `SaveTypeName`
// constant when it declares one ("Orchardine.Currency+Save"), else the compiler's name of the
// type with "::" written as ".".
template <class T> std::string SaveTypeNameOf();

// The compiler's name of a type with "::" written as "." ("Orchardine.LevelSave").
std::string DottedTypeName(const std::type_info& type);

template <class T> std::string SaveTypeNameOf()
{
    if constexpr (requires { T::SaveTypeName; })
        return T::SaveTypeName;
    else
        return DottedTypeName(typeid(T));
}

} // namespace Orchardine
