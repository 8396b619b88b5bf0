/*
 * Wraps a single basic value as a save object, with a fixed type name chosen by specialisation and
 * a field list that exposes the value to the save code. SetValue changes only the object in
 * memory.
 */
#pragma once

#include "core/save/GeneratedSaveKeyRegistration.h"
#include "core/save/ISaveObject.h"
#include "core/save/SaveField.h"

#include <cstdint>
#include <string>

namespace Orchardine
{

// Left undefined, so SimpleSave of a type without a specialisation below does not compile.
template <class V> struct SimpleSaveTypeName;
template <> struct SimpleSaveTypeName<bool>
{
    static constexpr const char* value = "Orchardine.SimpleBoolSave";
};
template <> struct SimpleSaveTypeName<std::int32_t>
{
    static constexpr const char* value = "Orchardine.SimpleIntSave";
};
template <> struct SimpleSaveTypeName<std::int64_t>
{
    static constexpr const char* value = "Orchardine.SimpleLongSave";
};
template <> struct SimpleSaveTypeName<float>
{
    static constexpr const char* value = "Orchardine.SimpleFloatSave";
};
template <> struct SimpleSaveTypeName<std::string>
{
    static constexpr const char* value = "Orchardine.SimpleStringSave";
};

// A save object holding one value, for modules that need nothing more.
template <class V> class SimpleSave : public ISaveObject
{
public:
    // SaveTypeNameOf prefers this constant to the compiler's name, so the saved name stays the
    // same across compilers.
    static constexpr const char* SaveTypeName = SimpleSaveTypeName<V>::value;

    // Starts as false, zero or an empty string.
    V value{};

    const V& Value() const { return value; }
    void SetValue(V newValue) { value = std::move(newValue); }
    // Nothing to prepare: the value already sits in the field.
    void OnBeforeSave() override {}

    static constexpr auto Fields = SaveFieldList<SimpleSave>(Field("value", &SimpleSave::value));
};

using SimpleBoolSave = SimpleSave<bool>;
using SimpleIntSave = SimpleSave<std::int32_t>;
using SimpleLongSave = SimpleSave<std::int64_t>;
using SimpleFloatSave = SimpleSave<float>;
using SimpleStringSave = SimpleSave<std::string>;

// A further value type needs its own name specialisation before it can be registered here.
ORCHARDINE_REGISTER_SAVE_TYPE(SimpleBoolSave)
ORCHARDINE_REGISTER_SAVE_TYPE(SimpleIntSave)
ORCHARDINE_REGISTER_SAVE_TYPE(SimpleLongSave)
ORCHARDINE_REGISTER_SAVE_TYPE(SimpleFloatSave)
ORCHARDINE_REGISTER_SAVE_TYPE(SimpleStringSave)
} // namespace Orchardine
