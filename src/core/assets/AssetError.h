#pragma once

#include <stdexcept>
#include <string>

namespace Orchardine
{

// A malformed or missing asset: the file, the path of the field inside it ("levels[3].timer.value",
// empty for the whole file) and what is wrong. what() reads "file: field: problem".
class AssetError : public std::runtime_error
{
public:
    AssetError(std::string file, std::string fieldPath, std::string problem);

    const std::string& File() const { return file; }
    const std::string& FieldPath() const { return fieldPath; }
    const std::string& Problem() const { return problem; }

    static std::string Format(const std::string& file, const std::string& fieldPath,
                              const std::string& problem);

private:
    std::string file;
    std::string fieldPath;
    std::string problem;
};

} // namespace Orchardine
