#pragma once

#include "Canvas.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Orchardine::Tools
{

// The picture files the game ships, chosen by the file's extension: a photo-like picture as JPEG
// (".jpg", always opaque), every other one as an indexed PNG (".png": a palette of up to 256 colours
// with alpha), which keeps the download small.
class PictureEncoder
{
public:
    static constexpr int JPEG_QUALITY = 85;

    // The file's bytes for `canvas` (`opaque`: no alpha channel); false with a message.
    static bool Encode(const Canvas& canvas, bool opaque, const std::filesystem::path& file,
                       std::vector<std::uint8_t>& bytes, std::string& error);
};

} // namespace Orchardine::Tools
