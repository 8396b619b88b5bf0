#pragma once

#include "platform/render/PixelBuffer.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Orchardine::Platform
{

// Pictures on disk: the one place that reads and writes PNG files (through stb_image and
// stb_image_write, compiled here with internal linkage so other modules may embed their own copy).
class ImageFile
{
public:
    struct Image
    {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> rgba; // rows from the top
    };

    // Reads a picture as RGBA8. On failure returns false and a message naming the file and the reason.
    static bool Read(const std::filesystem::path& file, Image& out, std::string& error);
    // Reads only the size from a picture's header: the pixels are decoded later, when needed.
    static bool ReadSize(const std::filesystem::path& file, int& width, int& height, std::string& error);
    // Decodes a picture as RGBA8 straight into `out` (the decoder's own buffer, no copy).
    static bool ReadPixels(const std::filesystem::path& file, PixelBuffer& out, int& width, int& height,
                           std::string& error);
    // Decodes a picture held in memory.
    static bool Decode(const std::uint8_t* data, size_t size, Image& out, std::string& error);
    // Writes RGBA8 pixels (rows from the top) as a PNG; false with a message on failure.
    static bool WritePng(const std::filesystem::path& file, int width, int height, const std::uint8_t* rgba,
                         std::string& error);
};

} // namespace Orchardine::Platform
