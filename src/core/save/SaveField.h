#pragma once

#include <tuple>
#include <type_traits>

namespace Orchardine
{

// One serialised field of a save type: the JSON member name (the field's own name, exactly as
// declared) and the member it reads and writes.
template <class Owner, class Value> struct SaveField
{
    using OwnerType = Owner;
    using ValueType = Value;

    const char* name;
    Value Owner::*member;
};

template <class Owner, class Value>
constexpr SaveField<Owner, Value> Field(const char* name, Value Owner::*member)
{
    static_assert(!std::is_const_v<Value>, "a saved field is read back, so it cannot be const");
    return {name, member};
}

// The serialised fields of one type, in declaration order, and the base type whose fields follow
// them (void when there is none).
template <class Owner, class Base, class... Fields> struct SaveFieldListOf
{
    using OwnerType = Owner;
    using BaseType = Base;

    std::tuple<Fields...> fields;
};

// Declares a save type's fields. Put it after the fields, as the last member of the class:
//
//     struct LevelSave : ISaveObject
//     {
//         int MaxReachedLevelIndex = 0;
//         bool IsPlayingRandomLevel = false;
//         void OnBeforeSave() override {}
//         static constexpr auto Fields = SaveFieldList<LevelSave>(
//             Field("MaxReachedLevelIndex", &LevelSave::MaxReachedLevelIndex),
//             Field("IsPlayingRandomLevel", &LevelSave::IsPlayingRandomLevel));
//     };
//
// List only the type's own fields (public ones and the non-public ones to be kept), in the order
// they are declared; a type derived from another save type names that base as the second template
// argument, and its base's fields are written after its own. A derived type that adds no fields
// may leave the list out and is written like its base. Non-public fields and constructors need
// `friend struct SaveAccess;`.
template <class Owner, class Base = void, class... Fields>
constexpr SaveFieldListOf<Owner, Base, Fields...> SaveFieldList(Fields... fields)
{
    static_assert((std::is_same_v<typename Fields::OwnerType, Owner> && ...),
                  "list only the type's own fields; name the base type as the second template argument");
    static_assert(std::is_void_v<Base> || std::is_class_v<Base>, "the base of a save type is a class");
    return {std::tuple<Fields...>(fields...)};
}

template <class T> struct IsSaveFieldList : std::false_type
{
};
template <class Owner, class Base, class... Fields>
struct IsSaveFieldList<SaveFieldListOf<Owner, Base, Fields...>> : std::true_type
{
};

} // namespace Orchardine
