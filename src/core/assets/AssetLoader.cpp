/*
 * Finds the assets folder and moves JSON between its files and parsed documents. The folder is an
 * override if one is set, else a default worked out on first need and kept, and relative paths are
 * joined to it. Failures to open, parse or replace a file become an AssetError with the file's
 * full path.
 */
#include "core/assets/AssetLoader.h"

#include "platform/json/JsonText.h"
#include "platform/core/Log.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

#ifndef ORCHARDINE_ASSETS_DIR
#define ORCHARDINE_ASSETS_DIR "assets"
#endif

namespace Orchardine
{

namespace
{

std::optional<std::filesystem::path>& RootOverride()
{
    static std::optional<std::filesystem::path> root;
    return root;
}

std::filesystem::path ExecutableFolder()
{
    std::error_code error;
    // This link exists on Linux; where it cannot be read, the empty path returned makes
    // DefaultRoot skip the executable's folder.
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : exe.parent_path();
}

std::filesystem::path DefaultRoot()
{
    // An empty variable counts as unset.
    if (const char* env = std::getenv("ORCHARDINE_ASSETS_DIR"); env && *env) return env;
    std::error_code error;
    if (std::filesystem::path exeFolder = ExecutableFolder(); !exeFolder.empty())
        if (std::filesystem::is_directory(exeFolder / "assets", error)) return exeFolder / "assets";
    return ORCHARDINE_ASSETS_DIR;
}

} // namespace

std::filesystem::path AssetLoader::Root()
{
    if (RootOverride()) return *RootOverride();
    // Computed once, so later changes to the environment have no effect, while SetRoot's folder is
    // looked at on each call and wins.
    static const std::filesystem::path root = DefaultRoot();
    return root;
}

void AssetLoader::SetRoot(std::filesystem::path folder)
{
    if (folder.empty())
        RootOverride().reset();
    else
        RootOverride() = std::move(folder);
}

std::filesystem::path AssetLoader::PathOf(const std::filesystem::path& relative)
{
    // An absolute argument replaces the root, as joining paths does; the normal form turns
    // "a/../b" into "b" without touching the disk.
    return (Root() / relative).lexically_normal();
}

nlohmann::ordered_json AssetLoader::ReadDocument(const std::filesystem::path& relative)
{
    const std::string file = PathOf(relative).string();
    std::ifstream stream(PathOf(relative), std::ios::binary);
    if (!stream) throw AssetError(file, "", "cannot open the file");
    std::ostringstream buffer;
    buffer << stream.rdbuf();
    const std::string text = buffer.str();
    try
    {
        return Platform::JsonText::Parse(text);
    }
    catch (const Platform::JsonTextError& error)
    {
        throw AssetError(file, error.Path(), "invalid JSON: " + error.Reason());
    }
}

void AssetLoader::WriteDocument(const std::filesystem::path& relative, const nlohmann::ordered_json& document)
{
    const std::filesystem::path target = PathOf(relative);
    // Beside the target, so the rename stays within one folder.
    const std::filesystem::path temporary = target.string() + ".tmp";
    {
        // The enclosing block closes this stream before the rename.
        std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
        if (!stream) throw AssetError(target.string(), "", "cannot write the file");
        stream << document.dump(2) << '\n';
        if (!stream.flush()) throw AssetError(target.string(), "", "cannot write the file");
    }
    std::error_code error;
    std::filesystem::rename(temporary, target, error);
    if (error)
    {
        // The rename failed, so the old file still stands and just the temporary one is cleared
        // away.
        std::filesystem::remove(temporary, error);
        throw AssetError(target.string(), "", "cannot replace the file");
    }
}

void AssetLoader::LogError(const AssetError& error)
{
    Platform::Log::Error(std::string("[Assets]: ") + error.what());
}

} // namespace Orchardine
