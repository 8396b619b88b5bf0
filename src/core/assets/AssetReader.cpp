/*
 * Walks a parsed JSON document with readers that each stand on one node and know its path. Member
 * and Element step down and lengthen the path, the typed getters check before they convert, and
 * failures throw an AssetError that names the file and path. Keys asked for are remembered per
 * reader, so RejectUnknownFields has to come after the fields have been read.
 */
#include "core/assets/AssetReader.h"

#include <algorithm>
#include <cmath>

namespace Orchardine
{

// Only the node's address is kept, so the document must outlive this reader and those made from
// it.
AssetReader::AssetReader(const nlohmann::ordered_json& node, std::string file, std::string path)
    : node(&node), file(std::move(file)), path(std::move(path))
{
}

void AssetReader::MarkKnown(std::string_view key) const
{
    if (std::find(knownKeys.begin(), knownKeys.end(), key) == knownKeys.end()) knownKeys.emplace_back(key);
}

// Asking counts as knowing: a key tested here is not reported as unknown later, even if its value
// is never read.
bool AssetReader::Has(std::string_view key) const
{
    MarkKnown(key);
    return node->is_object() && node->contains(key);
}

AssetReader AssetReader::Member(std::string_view key) const
{
    ExpectObject();
    MarkKnown(key);
    // At "levels[3].timer" the key "value" gives "levels[3].timer.value"; at the root the path is
    // just the key.
    std::string childPath = path.empty() ? std::string(key) : path + "." + std::string(key);
    auto it = node->find(key);
    if (it == node->end()) throw AssetError(file, childPath, "missing field");
    return AssetReader(*it, file, std::move(childPath));
}

std::size_t AssetReader::Size() const
{
    ExpectArray();
    return node->size();
}

AssetReader AssetReader::Element(std::size_t index) const
{
    ExpectArray();
    std::string childPath = path + "[" + std::to_string(index) + "]";
    // Checked first because indexing past the end of a constant array is undefined.
    if (index >= node->size())
        throw AssetError(file, childPath,
                         "missing element (the array has " + std::to_string(node->size()) + ")");
    return AssetReader((*node)[index], file, std::move(childPath));
}

void AssetReader::ExpectObject() const
{
    if (!node->is_object()) Fail("expected an object, found " + Describe(*node));
}

void AssetReader::ExpectArray() const
{
    if (!node->is_array()) Fail("expected an array, found " + Describe(*node));
}

// The reference points into the document and is valid no longer than the document's text.
const std::string& AssetReader::String() const
{
    if (!node->is_string()) Fail("expected a string, found " + Describe(*node));
    return node->get_ref<const std::string&>();
}

bool AssetReader::Boolean() const
{
    if (!node->is_boolean()) Fail("expected true or false, found " + Describe(*node));
    return node->get<bool>();
}

double AssetReader::Number() const
{
    if (!node->is_number()) Fail("expected a number, found " + Describe(*node));
    return node->get<double>();
}

std::int64_t AssetReader::Integer(std::int64_t min, std::int64_t max) const
{
    // A number written as 1.0 is refused, since the parser holds it as floating point.
    if (!node->is_number_integer()) Fail("expected an integer, found " + Describe(*node));
    // Large unsigned values are caught before the conversion: with max 100, 18446744073709551615
    // would become -1 and could pass a negative min.
    if (node->is_number_unsigned() && node->get<std::uint64_t>() > static_cast<std::uint64_t>(max))
        Fail("integer " + node->dump() + " is out of range");
    const std::int64_t value = node->get<std::int64_t>();
    if (value < min || value > max) Fail("integer " + node->dump() + " is out of range");
    return value;
}

void AssetReader::RejectUnknownFields() const
{
    if (!node->is_object()) return;
    for (const auto& [key, value] : node->items())
    {
        // Keys starting with an underscore, such as "_note", are not reported.
        if (!key.empty() && key[0] == '_') continue;
        if (std::find(knownKeys.begin(), knownKeys.end(), key) == knownKeys.end())
            throw AssetError(file, path.empty() ? key : path + "." + key, "unknown field");
    }
}

void AssetReader::Fail(const std::string& problem) const
{
    throw AssetError(file, path, problem);
}

std::string AssetReader::Describe(const nlohmann::ordered_json& value)
{
    switch (value.type())
    {
    case nlohmann::json::value_t::null:
        return "null";
    case nlohmann::json::value_t::boolean:
        return value.get<bool>() ? "true" : "false";
    case nlohmann::json::value_t::string:
        return "the string " + value.dump();
    case nlohmann::json::value_t::array:
        return "an array";
    case nlohmann::json::value_t::object:
        return "an object";
    default:
        return "the number " + value.dump();
    }
}

void ReadAsset(const AssetReader& in, Platform::Color& out)
{
    const std::size_t count = in.Size();
    if (count != 3 && count != 4)
        in.Fail("a colour has 3 or 4 components (r, g, b[, a]), found " + std::to_string(count));
    // Alpha starts at 1, so [1, 0.5, 0] becomes (1, 0.5, 0, 1).
    float components[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < count; ++i)
    {
        AssetReader component = in.Element(i);
        component.Read(components[i]);
        // Written as a negation so that NaN fails too. The element's own reader reports it, so the
        // path ends in its index, such as "[2]".
        if (!(components[i] >= 0.0f && components[i] <= 1.0f))
            component.Fail("a colour component lies in 0..1, found " + component.Node().dump());
    }
    out = Platform::Color(components[0], components[1], components[2], components[3]);
}

void ReadAsset(const AssetReader& in, IntToggle& out)
{
    // Neither field is given a fallback, unlike those of AdsSettings.
    in.Field("enabled", out.enabled);
    in.Field("value", out.value);
}

} // namespace Orchardine
