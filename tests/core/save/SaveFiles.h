#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

// Small file helpers for the save tests.
namespace Orchardine::SaveTests
{

inline void WriteText(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

inline std::optional<std::string> ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline bool Exists(const std::filesystem::path& path)
{
    return std::filesystem::exists(path);
}

// A save file's text with one "level" container whose object text holds `level`.
inline std::string SaveFileText(int level, int saveCount)
{
    return "{\"containers\":[{\"key\":\"level\",\"json\":\"{\\\"MaxReachedLevelIndex\\\":" +
           std::to_string(level) +
           "}\"}],\"lastSavedUnix\":1700000000,\"saveCount\":" + std::to_string(saveCount) + "}";
}

} // namespace Orchardine::SaveTests
