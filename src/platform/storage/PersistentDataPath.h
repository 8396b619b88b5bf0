#pragma once

#include <filesystem>

namespace Orchardine::Platform
{

// The per-application folder for save files and preferences. By default the XDG data folder
// ($XDG_DATA_HOME/orchardine, else ~/.local/share/orchardine); the game's `--data-dir` replaces it.
class PersistentDataPath
{
public:
    static constexpr const char* APPLICATION_FOLDER = "orchardine";

    // The folder in use: the override when one is set, else Default(). Not created here.
    static std::filesystem::path Get();
    // Replaces the folder (the `--data-dir` flag); an empty path returns to the default.
    static void SetOverride(std::filesystem::path folder);
    static bool HasOverride();

    // The XDG rule applied to the process environment.
    static std::filesystem::path Default();
    // The XDG rule on explicit values (either may be null): an absolute, non-empty XDG data home
    // wins; otherwise home + "/.local/share"; the application folder is appended to both.
    static std::filesystem::path Resolve(const char* xdgDataHome, const char* home);
};

} // namespace Orchardine::Platform
