/*
 * Tries random folder names until one is new, then removes the folder and its contents on
 * destruction.
 */
#include "support/TempDir.h"

#include <random>
#include <string>
#include <system_error>

namespace Orchardine::Testing
{

TempDir::TempDir()
{
    std::random_device device;
    for (;;)
    {
        path = std::filesystem::temp_directory_path() / ("orchardine-test-" + std::to_string(device()));
        // False means that the folder already exists, so another number is tried; other failures
        // throw.
        if (std::filesystem::create_directory(path)) break;
    }
}

TempDir::~TempDir()
{
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

} // namespace Orchardine::Testing
