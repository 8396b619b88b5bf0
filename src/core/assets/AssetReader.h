#pragma once

#include "core/assets/AssetError.h"
#include "core/runtime/IntToggle.h"
#include "platform/core/Color.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Orchardine
{

class AssetReader;

// Readers of shared value types: a colour is [r, g, b] or [r, g, b, a] with components in 0..1;
// an IntToggle is {"enabled": bool, "value": int}.
void ReadAsset(const AssetReader& in, Platform::Color& out);
void ReadAsset(const AssetReader& in, IntToggle& out);

// One JSON node of an asset together with where it sits (file and field path), so that every
// failure names the file, the field and what is wrong (as an AssetError).
//
// An asset type lists its fields once, in a free function found by argument lookup:
//     void ReadAsset(const AssetReader& in, LevelData& out)
//     {
//         in.Field("layers", out.layers);                  // required
//         in.Field("elementsPerLevel", out.elementsPerLevel, 8); // optional, with its default
//     }
// Reading an object through Read() then rejects members that no Field() asked for (a misspelt
// key would otherwise be silently replaced by its default). Members whose name starts with "_"
// are authors' notes and are ignored.
class AssetReader
{
public:
    AssetReader(const nlohmann::ordered_json& node, std::string file, std::string path = {});

    const nlohmann::ordered_json& Node() const { return *node; }
    const std::string& File() const { return file; }
    const std::string& Path() const { return path; }

    // Whether the object has the member; counts the member as known. False for a non-object.
    bool Has(std::string_view key) const;
    // The member, which must exist (and this node must be an object).
    AssetReader Member(std::string_view key) const;
    // Number of elements of this node, which must be an array.
    std::size_t Size() const;
    AssetReader Element(std::size_t index) const;

    // A required member.
    template <class T> void Field(std::string_view key, T& out) const { Member(key).Read(out); }
    // An optional member: `fallback` when it is absent (a member present with a wrong type fails).
    template <class T, class D> void Field(std::string_view key, T& out, D&& fallback) const
    {
        if (Has(key))
            Member(key).Read(out);
        else
            out = std::forward<D>(fallback);
    }

    // Reads this node as a T.
    template <class T> void Read(T& out) const;
    template <class T> T As() const
    {
        T value{};
        Read(value);
        return value;
    }

    // Reads this node, a string, as one of the named values.
    template <class E>
    void ReadEnum(E& out, std::initializer_list<std::pair<std::string_view, E>> names) const
    {
        const std::string& text = String();
        for (const auto& [name, value] : names)
            if (name == text)
            {
                out = value;
                return;
            }
        std::string allowed;
        for (const auto& entry : names)
            allowed += (allowed.empty() ? "" : ", ") + std::string(entry.first);
        Fail("unknown value \"" + text + "\" (expected one of: " + allowed + ")");
    }

    void ExpectObject() const;
    void ExpectArray() const;
    const std::string& String() const;
    // Fails on the first member that no Field(), Has() or Member() asked for.
    void RejectUnknownFields() const;

    [[noreturn]] void Fail(const std::string& problem) const;

    // "a string", "the number 2.5", ... for messages.
    static std::string Describe(const nlohmann::ordered_json& value);

private:
    std::int64_t Integer(std::int64_t min, std::int64_t max) const;
    double Number() const;
    bool Boolean() const;
    void MarkKnown(std::string_view key) const;

    const nlohmann::ordered_json* node;
    std::string file;
    std::string path;
    mutable std::vector<std::string> knownKeys;
};

namespace AssetTraits
{
template <class T> struct IsVector : std::false_type
{
};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type
{
};
} // namespace AssetTraits

template <class T> void AssetReader::Read(T& out) const
{
    if constexpr (std::is_same_v<T, bool>)
        out = Boolean();
    else if constexpr (std::is_integral_v<T>)
        out = static_cast<T>(Integer(std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    else if constexpr (std::is_floating_point_v<T>)
    {
        const double value = Number();
        if constexpr (sizeof(T) < sizeof(double))
            if (!(std::abs(value) <= std::numeric_limits<T>::max()))
                Fail("expected a number in the range of a float, found " + Describe(*node));
        out = static_cast<T>(value);
    }
    else if constexpr (std::is_same_v<T, std::string>)
        out = String();
    else if constexpr (AssetTraits::IsVector<T>::value)
    {
        const std::size_t count = Size();
        out.clear();
        out.resize(count);
        for (std::size_t i = 0; i < count; ++i)
            Element(i).Read(out[i]);
    }
    else
    {
        ReadAsset(*this, out);
        if (node->is_object()) RejectUnknownFields();
    }
}

} // namespace Orchardine
