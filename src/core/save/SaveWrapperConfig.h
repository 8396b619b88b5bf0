#pragma once

#include <string>

namespace Orchardine
{

// Settings handed to a storage back end at start-up.
struct SaveWrapperConfig
{
    // The storage prefix of a browser build; the file back end ignores it.
    std::string WebGLPrefix = "gameName";
};

} // namespace Orchardine
