/*
 * Builds the message once, at construction, and keeps its three parts for separate reading.
 */
#include "core/assets/AssetError.h"

namespace Orchardine
{

// The base is built before the members, so Format reads the texts before they are moved away.
AssetError::AssetError(std::string file, std::string fieldPath, std::string problem)
    : std::runtime_error(Format(file, fieldPath, problem)), file(std::move(file)),
      fieldPath(std::move(fieldPath)), problem(std::move(problem))
{
}

std::string AssetError::Format(const std::string& file, const std::string& fieldPath,
                               const std::string& problem)
{
    std::string text = file;
    if (!fieldPath.empty()) text += ": " + fieldPath;
    return text + ": " + problem;
}

} // namespace Orchardine
