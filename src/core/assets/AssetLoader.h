#pragma once

#include "core/assets/AssetError.h"
#include "core/assets/AssetReader.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace Orchardine
{

// The one way the game reads its authored JSON assets. Paths are relative to the assets folder;
// every failure (missing file, broken JSON, a field of the wrong type, a broken invariant) is an
// AssetError naming the file, the field and the problem.
class AssetLoader
{
public:
    // The assets folder: the one set with SetRoot, else $ORCHARDINE_ASSETS_DIR, else "assets" next
    // to the executable, else the source tree's assets folder.
    static std::filesystem::path Root();
    // Overrides the folder (tools, tests); an empty path goes back to the default.
    static void SetRoot(std::filesystem::path folder);

    // Where an asset lies on disk, as used in error messages.
    static std::filesystem::path PathOf(const std::filesystem::path& relative);

    // Parses a JSON file; a missing file or a syntax error (with its line and column) is an AssetError.
    static nlohmann::ordered_json ReadDocument(const std::filesystem::path& relative);
    // Writes a JSON file in the assets folder (authoring tools), two-space indented, replacing the
    // old file only once the new one is complete.
    static void WriteDocument(const std::filesystem::path& relative, const nlohmann::ordered_json& document);

    // Reads a whole asset of type T (see AssetReader for how a type lists its fields).
    template <class T> static T Load(const std::filesystem::path& relative)
    {
        nlohmann::ordered_json document = ReadDocument(relative);
        AssetReader reader(document, PathOf(relative).string());
        T value{};
        reader.Read(value);
        return value;
    }

    // As Load, but a failure is logged as an error ("[Assets]: " and the message) and `out` is left
    // untouched; returns whether the asset was read.
    template <class T> static bool TryLoad(const std::filesystem::path& relative, T& out)
    {
        try
        {
            out = Load<T>(relative);
            return true;
        }
        catch (const AssetError& error)
        {
            LogError(error);
            return false;
        }
    }

    static void LogError(const AssetError& error);
};

} // namespace Orchardine
