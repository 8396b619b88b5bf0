#pragma once

#include "core/save/SaveAccess.h"
#include "core/save/SaveField.h"
#include "core/save/SaveJsonError.h"
#include "core/save/SaveList.h"
#include "platform/core/NumberText.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Orchardine
{

// The JSON rules of save files and save objects.
//
// Field rule: a type's serialised members are the fields of its `Fields` list (SaveField.h): its
// own fields in declaration order, then its base type's, each under its exact name.
//
// Values: booleans as true/false; integers of every width exact, enumerations as their integer
// values; a float in the shortest form that reads back to the same float, whole numbers with
// ".0" (NaN and the infinities as the strings "NaN", "Infinity", "-Infinity"); strings as UTF-8
// with non-ASCII characters as they are; std::optional and pointers as null when empty;
// std::vector and SaveList as arrays; std::map<std::string, V> as objects; nested types with a
// field list as objects under the same rule.
//
// Reading: a member missing from the text leaves the field as the constructor made it; members
// with no matching field are ignored; nested objects, maps, existing pointees and SaveList fields
// are filled in place (a SaveList keeps the constructor's items and appends the read ones); a
// std::vector is replaced. A member of the wrong kind or out of the field's range fails with a
// SaveJsonError naming it.
class SaveJson
{
public:
    using Json = nlohmann::ordered_json;

    // The compact JSON text of `value`.
    template <class T> static std::string ToJson(const T& value)
    {
        std::string out;
        out.reserve(128);
        Append(out, value);
        return out;
    }
    // The same as a JSON value.
    template <class T> static Json ToJsonValue(const T& value) { return Parse(ToJson(value)); }

    // The object read from `text`, or nullptr when the text is the literal null. Throws SaveJsonError.
    template <class T> static std::unique_ptr<T> FromJson(std::string_view text)
    {
        Json parsed = Parse(text);
        if (parsed.is_null()) return nullptr;
        auto object = SaveAccess::Create<T>();
        Read(parsed, *object);
        return object;
    }

    // Reads `text` into an existing object, filling it in place. False for the literal null.
    template <class T> static bool Populate(std::string_view text, T& value)
    {
        Json parsed = Parse(text);
        if (parsed.is_null()) return false;
        Read(parsed, value);
        return true;
    }

    // Throws SaveJsonError for a text that is not one JSON value.
    static Json Parse(std::string_view text);
    // Compact text; invalid UTF-8 in strings is replaced rather than failing the whole save.
    static std::string Dump(const Json& json);

    // Every field of T in serialisation order, each passed to `visit` as a SaveField.
    template <class T, class F> static constexpr void ForEachField(F&& visit);

    // Appends the compact JSON text of `value`.
    template <class T> static void Append(std::string& out, const T& value);
    template <class T> static void Read(const Json& in, T& value);

    // Appends `text` as a JSON string: quotes, backslashes and control characters escaped,
    // characters outside ASCII as they are, invalid UTF-8 replaced by U+FFFD.
    static void AppendString(std::string& out, std::string_view text);
    static const char* KindName(const Json& json);

private:
    template <class T> static void AppendInteger(std::string& out, T value);
    template <class T> static void AppendNumber(std::string& out, T value);
    template <class T> static void ReadInteger(const Json& in, T& value);
    template <class T> static void ReadFloat(const Json& in, T& value);
    [[noreturn]] static void Mismatch(const char* expected, const Json& found);
};

namespace SaveJsonTraits
{
template <class T> struct IsVector : std::false_type
{
};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type
{
};
template <class T> struct IsSaveList : std::false_type
{
};
template <class T> struct IsSaveList<SaveList<T>> : std::true_type
{
};
template <class T> struct IsOptional : std::false_type
{
};
template <class T> struct IsOptional<std::optional<T>> : std::true_type
{
};
template <class T> struct IsStringMap : std::false_type
{
};
template <class V, class C, class A> struct IsStringMap<std::map<std::string, V, C, A>> : std::true_type
{
};
template <class T> struct IsUniquePtr : std::false_type
{
};
template <class T, class D> struct IsUniquePtr<std::unique_ptr<T, D>> : std::true_type
{
};
template <class T> struct IsSharedPtr : std::false_type
{
};
template <class T> struct IsSharedPtr<std::shared_ptr<T>> : std::true_type
{
};

template <class T> constexpr bool HasFieldList()
{
    if constexpr (SaveAccess::HasFields<T>)
        return IsSaveFieldList<std::remove_cvref_t<decltype(SaveAccess::Fields<T>())>>::value;
    else
        return false;
}

template <class T> struct Dependent : std::false_type
{
};
} // namespace SaveJsonTraits

template <class T, class F> constexpr void SaveJson::ForEachField(F&& visit)
{
    using List = std::remove_cvref_t<decltype(SaveAccess::Fields<T>())>;
    using Owner = typename List::OwnerType;
    if constexpr (!std::is_same_v<Owner, T>)
    {
        // T adds no fields of its own and inherited its base's list.
        static_assert(std::is_base_of_v<Owner, T>, "a field list belongs to the type or one of its bases");
        ForEachField<Owner>(visit);
    }
    else
    {
        std::apply([&](const auto&... field) { (visit(field), ...); }, SaveAccess::Fields<T>().fields);
        using Base = typename List::BaseType;
        if constexpr (!std::is_void_v<Base>)
        {
            static_assert(std::is_base_of_v<Base, T>, "the named base must be a base class of the type");
            static_assert(SaveJsonTraits::HasFieldList<Base>(), "the named base must have a field list");
            ForEachField<Base>(visit);
        }
    }
}

template <class T> void SaveJson::Append(std::string& out, const T& value)
{
    using namespace SaveJsonTraits;
    if constexpr (std::is_same_v<T, bool>)
        out += value ? "true" : "false";
    else if constexpr (std::is_enum_v<T>)
        AppendInteger(out, static_cast<std::underlying_type_t<T>>(value));
    else if constexpr (std::is_integral_v<T>)
        AppendInteger(out, value);
    else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>)
        AppendNumber(out, value);
    else if constexpr (std::is_same_v<T, std::string>)
        AppendString(out, value);
    else if constexpr (IsOptional<T>::value || IsUniquePtr<T>::value || IsSharedPtr<T>::value)
    {
        if (value)
            Append(out, *value);
        else
            out += "null";
    }
    else if constexpr (IsVector<T>::value || IsSaveList<T>::value)
    {
        out += '[';
        bool first = true;
        for (const auto& item : value)
        {
            if (!first) out += ',';
            first = false;
            Append(out, item);
        }
        out += ']';
    }
    else if constexpr (IsStringMap<T>::value)
    {
        out += '{';
        bool first = true;
        for (const auto& [key, item] : value)
        {
            if (!first) out += ',';
            first = false;
            AppendString(out, key);
            out += ':';
            Append(out, item);
        }
        out += '}';
    }
    else if constexpr (HasFieldList<T>())
    {
        out += '{';
        bool first = true;
        ForEachField<T>(
            [&](const auto& field)
            {
                if (!first) out += ',';
                first = false;
                out += '"';
                out += field.name; // field names are plain identifiers
                out += "\":";
                Append(out, value.*(field.member));
            });
        out += '}';
    }
    else
        static_assert(Dependent<T>::value, "this type has no save field list and is no supported value type");
}

template <class T> void SaveJson::AppendInteger(std::string& out, T value)
{
    Platform::NumberText::Append(out, value);
}

template <class T> void SaveJson::AppendNumber(std::string& out, T value)
{
    if (std::isnan(value))
        out += "\"NaN\"";
    else if (std::isinf(value))
        out += value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    else
    {
        // The shortest text that reads back to the same value (of T's own precision).
        std::size_t start = out.size();
        Platform::NumberText::Append(out, value);
        if (out.find_first_of(".e", start) == std::string::npos) out += ".0";
    }
}

template <class T> void SaveJson::Read(const Json& in, T& value)
{
    using namespace SaveJsonTraits;
    if constexpr (std::is_same_v<T, bool>)
    {
        if (!in.is_boolean()) Mismatch("a boolean", in);
        value = in.get<bool>();
    }
    else if constexpr (std::is_enum_v<T>)
    {
        std::underlying_type_t<T> raw{};
        ReadInteger(in, raw);
        value = static_cast<T>(raw);
    }
    else if constexpr (std::is_integral_v<T>)
        ReadInteger(in, value);
    else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>)
        ReadFloat(in, value);
    else if constexpr (std::is_same_v<T, std::string>)
    {
        if (in.is_null())
            value.clear();
        else if (!in.is_string())
            Mismatch("a string", in);
        else
            value = in.get<std::string>();
    }
    else if constexpr (IsOptional<T>::value)
    {
        if (in.is_null())
            value.reset();
        else
        {
            if (!value) value.emplace(SaveAccess::Make<typename T::value_type>());
            Read(in, *value);
        }
    }
    else if constexpr (IsUniquePtr<T>::value || IsSharedPtr<T>::value)
    {
        if (in.is_null())
            value.reset();
        else
        {
            if (!value) value = T(SaveAccess::Create<typename T::element_type>().release());
            Read(in, *value);
        }
    }
    else if constexpr (SaveJsonTraits::IsVector<T>::value || SaveJsonTraits::IsSaveList<T>::value)
    {
        if (in.is_null())
        {
            if constexpr (SaveJsonTraits::IsVector<T>::value) value.clear();
            return;
        }
        if (!in.is_array()) Mismatch("an array", in);
        T read;
        if constexpr (IsSaveList<T>::value) read = value;
        read.reserve(read.size() + in.size());
        for (size_t i = 0; i < in.size(); ++i)
        {
            auto item = SaveAccess::Make<typename T::value_type>();
            try
            {
                Read(in[i], item);
            }
            catch (const SaveJsonError& error)
            {
                // Built step by step: GCC 12 warns falsely (-Wrestrict) on "[" + std::to_string(i).
                std::string index(1, '[');
                index += std::to_string(i);
                index += ']';
                throw error.Within(index);
            }
            read.push_back(std::move(item));
        }
        value = std::move(read);
    }
    else if constexpr (IsStringMap<T>::value)
    {
        if (in.is_null()) return;
        if (!in.is_object()) Mismatch("an object", in);
        for (const auto& [key, item] : in.items())
        {
            try
            {
                auto it = value.find(key);
                if (it == value.end())
                    it = value.emplace(key, SaveAccess::Make<typename T::mapped_type>()).first;
                Read(item, it->second);
            }
            catch (const SaveJsonError& error)
            {
                throw error.Within(key);
            }
        }
    }
    else if constexpr (HasFieldList<T>())
    {
        if (!in.is_object()) Mismatch("an object", in);
        ForEachField<T>(
            [&](const auto& field)
            {
                auto it = in.find(field.name);
                if (it == in.end()) return;
                try
                {
                    Read(*it, value.*(field.member));
                }
                catch (const SaveJsonError& error)
                {
                    throw error.Within(field.name);
                }
            });
    }
    else
        static_assert(Dependent<T>::value, "this type has no save field list and is no supported value type");
}

template <class T> void SaveJson::ReadInteger(const Json& in, T& value)
{
    using Limits = std::numeric_limits<T>;
    if (in.is_number_unsigned())
    {
        auto raw = in.get<std::uint64_t>();
        if (raw > static_cast<std::uint64_t>(Limits::max())) Mismatch("an integer in the field's range", in);
        value = static_cast<T>(raw);
    }
    else if (in.is_number_integer())
    {
        auto raw = in.get<std::int64_t>();
        if constexpr (std::is_unsigned_v<T>)
        {
            if (raw < 0 || static_cast<std::uint64_t>(raw) > static_cast<std::uint64_t>(Limits::max()))
                Mismatch("an integer in the field's range", in);
        }
        else if (raw < static_cast<std::int64_t>(Limits::min()) ||
                 raw > static_cast<std::int64_t>(Limits::max()))
            Mismatch("an integer in the field's range", in);
        value = static_cast<T>(raw);
    }
    else if (in.is_number_float())
    {
        // A whole number written with a fraction part ("3.0") is accepted, as long as it fits.
        double raw = in.get<double>();
        // Limits::max() + 1 is a power of two, exact as a double even where max itself is not.
        const double upperExclusive = static_cast<double>(Limits::max() / 2 + 1) * 2.0;
        if (!(raw >= static_cast<double>(Limits::min()) && raw < upperExclusive) || std::trunc(raw) != raw)
            Mismatch("a whole number in the field's range", in);
        value = static_cast<T>(raw);
    }
    else
        Mismatch("an integer", in);
}

template <class T> void SaveJson::ReadFloat(const Json& in, T& value)
{
    if (in.is_string())
    {
        const auto& text = in.get_ref<const std::string&>();
        if (text == "NaN")
            value = std::numeric_limits<T>::quiet_NaN();
        else if (text == "Infinity")
            value = std::numeric_limits<T>::infinity();
        else if (text == "-Infinity")
            value = -std::numeric_limits<T>::infinity();
        else
            Mismatch("a number", in);
        return;
    }
    if (!in.is_number()) Mismatch("a number", in);
    double raw = in.get<double>();
    if constexpr (std::is_same_v<T, float>)
    {
        // Values up to half a step above the largest float still round to it.
        const double limit = static_cast<double>(std::numeric_limits<float>::max()) + std::ldexp(1.0, 103);
        if (!(raw < limit && raw > -limit)) Mismatch("a number in the range of a float", in);
    }
    value = static_cast<T>(raw);
}

} // namespace Orchardine
