/*
 * Turns a folder of pictures into a table of sprites by name and answers lookups from it.
 * LoadFolder reads the manifest, lists the picture files, makes an atlas entry from each one's
 * size and options, and has AtlasBuilder turn the entries into sprites and pages, which join those
 * of earlier loads. A picture whose size cannot be read is dropped, while a malformed manifest
 * setting falls back to its default. Manifest keys go through NormalizeName to match the names
 * LoadFolder gives its entries. Everything is kept in one State, without locking.
 */
#include "platform/render/SpriteRegistry.h"

#include "platform/core/Log.h"
#include "platform/json/JsonText.h"
#include "platform/render/AtlasBuilder.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <set>

namespace Orchardine::Platform
{
namespace
{
constexpr const char* PREFIX = "[Sprites]: ";

// The transparent comparator std::less<> lets the map and the set be searched with a string_view,
// without building a string for each lookup.
struct State
{
    std::map<std::string, SpritePtr, std::less<>> sprites;
    std::vector<TexturePtr> pages;
    std::set<std::string, std::less<>> warned;
};

State& Registry()
{
    static State state;
    return state;
}

struct SpriteOptions
{
    glm::vec2 pivot;
    float pixelsPerUnit;
    glm::vec4 border{0, 0, 0, 0};
};

// Reads "sprites.json": { "tiles/apple": { "pivot": [0.5, 0.5], "pixelsPerUnit": 128, "border": [...] } }.
std::map<std::string, nlohmann::ordered_json> ReadManifest(const std::filesystem::path& file,
                                                           std::vector<std::string>& errors)
{
    std::map<std::string, nlohmann::ordered_json> result;
    std::error_code ec;
    // The manifest is optional: a missing file gives an empty map and no message.
    if (!std::filesystem::exists(file, ec)) return result;
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    nlohmann::ordered_json json;
    try
    {
        json = JsonText::Parse(text);
    }
    catch (const JsonTextError& error)
    {
        errors.push_back(file.string() + ": " + (error.Path().empty() ? "" : error.Path() + ": ") +
                         "not a JSON object of sprite settings (" + error.Reason() + "); defaults used");
        return result;
    }
    if (!json.is_object())
    {
        errors.push_back(file.string() + ": not a JSON object of sprite settings; defaults used");
        return result;
    }
    for (auto& [name, value] : json.items())
    {
        if (!value.is_object())
        {
            errors.push_back(file.string() + ": \"" + name + "\" is not an object; defaults used");
            continue;
        }
        // Keys are normalized to match the entry names, so "tiles/apple.png" and "tiles/apple"
        // land on the same key and the later one wins.
        result[SpriteRegistry::NormalizeName(name)] = value;
    }
    return result;
}

// A number that a float holds.
bool ReadFloat(const nlohmann::ordered_json& value, float& out)
{
    // The comparison is negated so that NaN fails as well. A value such as 1e39 fits a double but
    // not a float, and is refused before the cast.
    if (!value.is_number() || !(std::abs(value.get<double>()) <= std::numeric_limits<float>::max()))
        return false;
    out = static_cast<float>(value.get<double>());
    return true;
}

// On failure `out` may already hold the leading numbers, so callers read it only after a true
// result.
bool ReadNumbers(const nlohmann::ordered_json& value, size_t count, float* out)
{
    if (!value.is_array() || value.size() != count) return false;
    for (size_t i = 0; i < count; ++i)
        if (!ReadFloat(value[i], out[i])) return false;
    return true;
}

// Starts from the defaults and replaces one field at a time, so a malformed pivot is reported
// without losing a valid border of the same entry.
SpriteOptions OptionsFor(const std::string& name,
                         const std::map<std::string, nlohmann::ordered_json>& manifest,
                         const SpriteLoadSettings& settings, const std::string& manifestName,
                         std::vector<std::string>& errors)
{
    SpriteOptions options{{0.5f, 0.5f}, settings.pixelsPerUnit};
    auto found = manifest.find(name);
    if (found == manifest.end()) return options;
    const auto& entry = found->second;
    auto complain = [&](const char* field)
    { errors.push_back(manifestName + ": \"" + name + "\"." + field + " is malformed; default used"); };
    if (entry.contains("pivot"))
    {
        float v[2];
        if (ReadNumbers(entry["pivot"], 2, v))
            options.pivot = {v[0], v[1]};
        else
            complain("pivot");
    }
    if (entry.contains("pixelsPerUnit"))
    {
        float v = 0;
        // Zero and negative scales are stopped here, since the Sprite constructor throws on them.
        if (ReadFloat(entry["pixelsPerUnit"], v) && v > 0)
            options.pixelsPerUnit = v;
        else
            complain("pixelsPerUnit");
    }
    if (entry.contains("border"))
    {
        float v[4];
        if (ReadNumbers(entry["border"], 4, v) && std::all_of(v, v + 4, [](float b) { return b >= 0; }))
            options.border = {v[0], v[1], v[2], v[3]};
        else
            complain("border");
    }
    return options;
}
// The picture files a folder of sprites holds: indexed or full-colour PNG, and JPEG for photos.
bool IsPictureExtension(const std::string& lowerCaseExtension)
{
    return lowerCaseExtension == ".png" || lowerCaseExtension == ".jpg";
}
} // namespace

// Backslashes are turned first so that the prefix test sees "sprites/" in either style. Only a
// copy of the extension is lower-cased: "sprites/tiles/Apple.PNG" becomes "tiles/Apple", with its
// capital kept.
std::string SpriteRegistry::NormalizeName(std::string_view name)
{
    std::string result(name);
    std::replace(result.begin(), result.end(), '\\', '/');
    if (result.rfind("sprites/", 0) == 0) result.erase(0, 8);
    // A name that is nothing but ".png" stays as it is instead of becoming empty.
    if (result.size() > 4)
    {
        std::string extension = result.substr(result.size() - 4);
        std::transform(extension.begin(), extension.end(), extension.begin(), ::tolower);
        if (IsPictureExtension(extension)) result.erase(result.size() - 4);
    }
    return result;
}

SpriteRegistry::LoadReport SpriteRegistry::LoadFolder(const std::filesystem::path& folder,
                                                      const SpriteLoadSettings& settings)
{
    LoadReport report;
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec))
    {
        report.errors.push_back(folder.string() + ": no such folder of sprites");
        Log::Error(PREFIX + report.errors.back());
        return report;
    }
    // Manifest problems are collected apart from the file errors, because they are logged as
    // warnings.
    std::vector<std::string> notes;
    const auto manifestFile = folder / "sprites.json";
    auto manifest = ReadManifest(manifestFile, notes);

    std::vector<std::filesystem::path> files;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    {
        if (!it->is_regular_file(ec)) continue;
        std::string extension = it->path().extension().string();
        std::transform(extension.begin(), extension.end(), extension.begin(), ::tolower);
        if (IsPictureExtension(extension)) files.push_back(it->path());
    }
    if (ec) report.errors.push_back(folder.string() + ": cannot list every file (" + ec.message() + ")");
    // Directory iteration has no specified order; sorting gives the atlas builder the same input
    // order for the same files on every run.
    std::sort(files.begin(), files.end());

    std::vector<AtlasBuilder::Entry> entries;
    for (const auto& file : files)
    {
        AtlasBuilder::Entry entry;
        std::string error;
        // Only the size now: the pixels are decoded when a page or picture is first drawn.
        if (!ImageFile::ReadSize(file, entry.image.width, entry.image.height, error))
        {
            report.errors.push_back(error);
            continue;
        }
        entry.file = file;
        // The path relative to the folder, with forward slashes on every platform, is the name
        // that manifest keys and lookups have to match.
        entry.name = std::filesystem::relative(file, folder).replace_extension().generic_string();
        auto options = OptionsFor(entry.name, manifest, settings, manifestFile.string(), notes);
        entry.pivot = options.pivot;
        entry.pixelsPerUnit = options.pixelsPerUnit;
        entry.border = options.border;
        entries.push_back(std::move(entry));
    }

    AtlasBuilder::Settings atlas;
    atlas.pageSize = settings.atlasPageSize;
    atlas.ownTextureAbove = settings.ownTextureAbove;
    atlas.padding = settings.padding;
    // Counts the pages already present, so with three pages loaded the next base name is "atlas3"
    // and not "atlas0" again.
    atlas.pageName = "atlas" + std::to_string(Registry().pages.size());
    auto built = AtlasBuilder::Build(std::move(entries), atlas);
    for (auto& sprite : built.sprites)
        Register(sprite);
    report.loaded = static_cast<int>(built.sprites.size());
    report.pages = static_cast<int>(built.pages.size());
    Registry().pages.insert(Registry().pages.end(), built.pages.begin(), built.pages.end());

    for (const auto& error : report.errors)
        Log::Error(PREFIX + error);
    for (const auto& note : notes)
        Log::Warning(PREFIX + note);
    // Added only after both logging loops, so the notes reach the caller in the report without
    // also being logged as errors.
    report.errors.insert(report.errors.end(), notes.begin(), notes.end());
    return report;
}

SpritePtr SpriteRegistry::Find(std::string_view name)
{
    auto& sprites = Registry().sprites;
    auto found = sprites.find(name);
    // The exact name is tried first, which spares the usual lookup a string copy and also finds
    // sprites registered under a name that normalizing would change.
    if (found == sprites.end()) found = sprites.find(NormalizeName(name));
    return found == sprites.end() ? nullptr : found->second;
}

SpritePtr SpriteRegistry::Get(std::string_view name)
{
    if (SpritePtr sprite = Find(name)) return sprite;
    auto& warned = Registry().warned;
    // Keyed by the name as it was asked for, so two spellings of one missing sprite warn once
    // each.
    if (warned.find(name) == warned.end())
    {
        warned.emplace(name);
        Log::Warning(std::string(PREFIX) + "no sprite named '" + std::string(name) + "'");
    }
    return nullptr;
}

void SpriteRegistry::Register(SpritePtr sprite)
{
    if (!sprite) return;
    // Replacing an entry drops only the table's reference; code that still holds the old SpritePtr
    // keeps that sprite alive.
    Registry().sprites[sprite->Name()] = std::move(sprite);
}

std::vector<std::string> SpriteRegistry::Names()
{
    std::vector<std::string> names;
    // The map is ordered, so the names come out sorted.
    for (const auto& [name, sprite] : Registry().sprites)
        names.push_back(name);
    return names;
}

size_t SpriteRegistry::Count()
{
    return Registry().sprites.size();
}
std::vector<TexturePtr> SpriteRegistry::AtlasPages()
{
    return Registry().pages;
}

// Forgetting the warned names lets a sprite that is still missing warn again, and with no pages
// left the next load numbers its pages from "atlas0".
void SpriteRegistry::Clear()
{
    Registry().sprites.clear();
    Registry().pages.clear();
    Registry().warned.clear();
}

} // namespace Orchardine::Platform
