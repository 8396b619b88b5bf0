/*
 * Turns a canvas into the bytes of a picture file in memory; the path is used for its extension
 * and for messages, and nothing is written to disk. The JPEG branch returns early, while the PNG
 * branch first reduces the pixels with Palette::Quantize and hands libpng the indices and colours.
 */
#include "PictureEncoder.h"

#include "Palette.h"

#include <png.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <cstring>

namespace Orchardine::Tools
{

bool PictureEncoder::Encode(const Canvas& canvas, bool opaque, const std::filesystem::path& file,
                            std::vector<std::uint8_t>& bytes, std::string& error)
{
    const int channels = opaque ? 3 : 4;
    std::vector<std::uint8_t> pixels = canvas.Bytes(opaque);
    // The JPEG callback appends, so bytes left from an earlier picture would end up in front.
    bytes.clear();
    if (file.extension() == ".jpg")
    {
        if (!opaque)
        {
            error = file.string() + ": a JPEG has no transparency; draw it opaque";
            return false;
        }
        auto append = [](void* out, void* data, int size)
        {
            auto* target = static_cast<std::vector<std::uint8_t>*>(out);
            target->insert(target->end(), static_cast<std::uint8_t*>(data),
                           static_cast<std::uint8_t*>(data) + size);
        };
        if (!stbi_write_jpg_to_func(append, &bytes, canvas.Width(), canvas.Height(), 3, pixels.data(),
                                    JPEG_QUALITY))
        {
            error = "cannot encode " + file.string();
            return false;
        }
        return true;
    }

    Palette palette = Palette::Quantize(pixels, channels);
    png_image image;
    // libpng's simplified API expects a zeroed struct with the version set before the first call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(canvas.Width());
    image.height = png_uint_32(canvas.Height());
    image.format = (opaque ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA) | PNG_FORMAT_FLAG_COLORMAP;
    image.colormap_entries = png_uint_32(palette.colors.size());
    std::vector<std::uint8_t> colormap;
    // Entries are cut to the format's channel count, so 256 colours take 768 bytes as RGB or 1024
    // as RGBA.
    for (const auto& color : palette.colors)
        colormap.insert(colormap.end(), color.begin(), color.begin() + channels);
    // A null buffer makes the first call report the size needed; the second call encodes into a
    // buffer of that size.
    png_alloc_size_t size = 0;
    if (png_image_write_to_memory(&image, nullptr, &size, 0, palette.indices.data(), 0, colormap.data()))
    {
        bytes.resize(size);
        if (png_image_write_to_memory(&image, bytes.data(), &size, 0, palette.indices.data(), 0,
                                      colormap.data()))
        {
            // The second call stores the length really written in size.
            bytes.resize(size);
            return true;
        }
    }
    error = "cannot encode " + file.string() + ": " + image.message;
    png_image_free(&image);
    return false;
}

} // namespace Orchardine::Tools
