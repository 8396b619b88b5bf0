/*
 * Turns pictures into RGBA8 pixels and writes such pixels back as PNG, with stb doing the format
 * work. Read loads the whole file and passes the bytes to Decode, which copies the result into a
 * vector. ReadSize and ReadPixels instead give stb an open C file, and ReadPixels keeps the
 * decoder's own block. Failures return false with a message; Decode knows no file name, so Read
 * adds it.
 */
#include "platform/render/ImageFile.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_FAILURE_USERMSG
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#endif
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include <algorithm>
#include <cstdio>
#include <memory>
#include <cstring>
#include <fstream>
#include <iterator>

namespace Orchardine::Platform
{

bool ImageFile::Decode(const std::uint8_t* data, size_t size, Image& out, std::string& error)
{
    // stb takes the length as an int, so a larger size must be refused before the cast below
    // narrows it.
    if (size == 0 || size > static_cast<size_t>(INT32_MAX))
    {
        error = size == 0 ? "the file is empty" : "the file is too large";
        return false;
    }
    int width = 0, height = 0, channels = 0;
    // The final 4 makes stb deliver four channels whatever the file holds; `channels` only
    // receives the file's own count.
    stbi_uc* pixels = stbi_load_from_memory(data, static_cast<int>(size), &width, &height, &channels, 4);
    if (!pixels)
    {
        const char* reason = stbi_failure_reason();
        error = reason ? reason : "unknown picture format";
        return false;
    }
    out.width = width;
    out.height = height;
    // Widening `width` first keeps the whole product out of int arithmetic. The copy must come
    // before the decoder's block is freed.
    out.rgba.assign(pixels, pixels + static_cast<size_t>(width) * height * 4);
    stbi_image_free(pixels);
    return true;
}

namespace
{
// The file, open for reading in binary; closed when the handle goes.
struct FileCloser
{
    // unique_ptr skips its deleter for a null pointer, so a failed fopen never reaches fclose.
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

FileHandle Open(const std::filesystem::path& file, std::string& error)
{
    FileHandle handle(std::fopen(file.c_str(), "rb"));
    if (!handle) error = file.string() + ": cannot open the file";
    return handle;
}

// Call this right after the stb call that failed, since stb keeps only its latest failure reason.
std::string Unreadable(const std::filesystem::path& file)
{
    const char* reason = stbi_failure_reason();
    return file.string() + ": not a readable picture (" + (reason ? reason : "unknown picture format") + ")";
}
} // namespace

bool ImageFile::ReadSize(const std::filesystem::path& file, int& width, int& height, std::string& error)
{
    FileHandle handle = Open(file, error);
    if (!handle) return false;
    int channels = 0;
    if (!stbi_info_from_file(handle.get(), &width, &height, &channels) || width <= 0 || height <= 0)
    {
        error = Unreadable(file);
        return false;
    }
    return true;
}

bool ImageFile::ReadPixels(const std::filesystem::path& file, PixelBuffer& out, int& width, int& height,
                           std::string& error)
{
    FileHandle handle = Open(file, error);
    if (!handle) return false;
    int channels = 0;
    stbi_uc* pixels = stbi_load_from_file(handle.get(), &width, &height, &channels, 4);
    if (!pixels)
    {
        error = Unreadable(file);
        return false;
    }
    // The buffer now owns the block and releases it with std::free, which matches stb's default
    // malloc, so there is no stbi_image_free here.
    out = PixelBuffer::Adopt(pixels, static_cast<size_t>(width) * height * 4);
    return true;
}

bool ImageFile::Read(const std::filesystem::path& file, Image& out, std::string& error)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
    {
        error = file.string() + ": cannot open the file";
        return false;
    }
    // One read of the whole file: a byte-wise stream iterator is many times slower.
    in.seekg(0, std::ios::end);
    // tellg gives -1 on failure; clamping it to 0 avoids a huge allocation and lets Decode report
    // an empty file.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0)));
    in.seekg(0, std::ios::beg);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Keeps only the bytes that really arrived, so a short read does not hand the decoder trailing
    // zeros.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (!Decode(bytes.data(), bytes.size(), out, error))
    {
        error = file.string() + ": not a readable picture (" + error + ")";
        return false;
    }
    return true;
}

bool ImageFile::WritePng(const std::filesystem::path& file, int width, int height, const std::uint8_t* rgba,
                         std::string& error)
{
    if (width <= 0 || height <= 0 || !rgba)
    {
        error = file.string() + ": nothing to write (empty picture)";
        return false;
    }
    // The last argument is the row stride in bytes: rows must be packed without padding.
    if (!stbi_write_png(file.string().c_str(), width, height, 4, rgba, width * 4))
    {
        error = file.string() + ": cannot write the PNG (" + std::strerror(errno) + ")";
        return false;
    }
    return true;
}

} // namespace Orchardine::Platform
