/*
 * Puts drawn pictures into the output folder, or checks them against it, and holds two shape
 * helpers. Save records each path in `made` and then encodes; after that it writes the file, or
 * with `check` compares decoded pixels. Prune treats any picture in a folder that is not in `made`
 * as left over, so it has to run after that folder's drawing. Failures gather in `errors` and
 * differences in `stale`, so one bad picture does not stop the rest.
 */
#include "SpriteBook.h"

#include "PictureEncoder.h"

#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_image.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>

namespace Orchardine::Tools
{

namespace
{
using Pixels = std::unique_ptr<stbi_uc, void (*)(void*)>;

// The RGBA pixels a picture file's bytes decode to; none when they do not decode.
std::vector<std::uint8_t> Decode(const std::vector<std::uint8_t>& bytes, int& width, int& height)
{
    int channels = 0;
    // The 4 asks for RGBA whatever the file stores, so Decode's results share one layout. The
    // smart pointer frees stb's buffer once the copy is returned.
    Pixels pixels(stbi_load_from_memory(bytes.data(), int(bytes.size()), &width, &height, &channels, 4),
                  stbi_image_free);
    if (!pixels) return {};
    return {pixels.get(), pixels.get() + std::size_t(width) * std::size_t(height) * 4};
}

// A file that cannot be opened gives an empty vector, which Decode turns into no pixels.
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
} // namespace

void SpriteContext::Save(const Canvas& canvas, const std::string& relativePath, bool opaque)
{
    auto path = out / relativePath;
    // Recorded before encoding, so a picture that fails to encode is still not a leftover to
    // Prune.
    made.push_back(path);
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!PictureEncoder::Encode(canvas, opaque, path, bytes, error))
    {
        errors.push_back(error);
        return;
    }
    if (check)
    {
        // The same pixels, however the encoder's library packs them.
        int width = 0, height = 0, fileWidth = 0, fileHeight = 0;
        // The drawn side is decoded from its encoded bytes, not taken from the canvas, so palette
        // and JPEG losses affect both sides alike.
        std::vector<std::uint8_t> drawn = Decode(bytes, width, height);
        std::vector<std::uint8_t> committed = Decode(ReadFile(path), fileWidth, fileHeight);
        // Sizes are compared too, because 100x50 and 50x100 pictures have equally long pixel data.
        if (committed.empty() || fileWidth != width || fileHeight != height || committed != drawn)
            stale.push_back((std::filesystem::exists(path) ? "out of date: " : "missing: ") + relativePath);
        return;
    }
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // A failed open or write leaves the stream in a failed state, so this one test covers them as
    // well as the flush.
    if (!file.flush()) errors.push_back("cannot write " + path.string());
}

void SpriteContext::Prune(const std::string& folder)
{
    std::error_code error;
    // With the error code, a folder that does not exist gives an empty loop instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(out / folder, error))
    {
        const auto& path = entry.path();
        // Paths are compared as written, not resolved. That works because both sides start from
        // `out`.
        if ((path.extension() != ".png" && path.extension() != ".jpg") ||
            std::find(made.begin(), made.end(), path) != made.end())
            continue;
        std::string name = std::filesystem::relative(path, out).string();
        if (check)
            stale.push_back("not drawn by orchardine-sprites: " + name);
        else if (std::filesystem::remove(path, error))
            std::printf("removed %s\n", name.c_str());
        else
            errors.push_back("cannot remove " + path.string() + ": " + error.message());
    }
}

namespace Shapes
{

// Takes the largest signed distance to any edge line. In the square (0,0) to (10,10), point (5,2)
// gives -2 from the top edge; (13,14) gives 4, though the corner is 5 away. Neighbouring points
// must differ, or len is 0.
float Polygon(float x, float y, const std::vector<float>& points)
{
    std::size_t n = points.size() / 2;
    float inside = -1e9f;
    float outside = 0;
    bool out = false;
    for (std::size_t i = 0; i < n; ++i)
    {
        float ax = points[2 * i], ay = points[2 * i + 1];
        float bx = points[2 * ((i + 1) % n)], by = points[2 * ((i + 1) % n) + 1];
        float ex = bx - ax, ey = by - ay;
        float len = std::hypot(ex, ey);
        // Points wind clockwise on screen (y down): the outward normal is (ey, -ex).
        float d = ((x - ax) * ey - (y - ay) * ex) / len;
        inside = std::max(inside, d);
        if (d > 0)
        {
            out = true;
            outside = std::max(outside, d);
        }
    }
    return out ? outside : inside;
}

void RaisedBlock(Canvas& canvas, float cx, float cy, float halfWidth, float halfHeight, float radius,
                 float depth, Rgba top, Rgba bottom, Rgba side, float shadowAlpha)
{
    // Built on its own canvas so that the shadow comes from the whole block and can be laid under
    // it.
    Canvas block(canvas.Width(), canvas.Height());
    block.Draw([=](float x, float y)
               { return Sdf::RoundedBox(x, y, cx, cy + depth, halfWidth, halfHeight, radius); },
               side);
    block.Draw([=](float x, float y) { return Sdf::RoundedBox(x, y, cx, cy, halfWidth, halfHeight, radius); },
               [=](float, float y, float)
               { return Mix(top, bottom, (y - (cy - halfHeight)) / (2 * halfHeight)); });
    // A light rim, brightest along the top edge.
    block.Draw(
        [=](float x, float y)
        { return Sdf::Ring(Sdf::RoundedBox(x, y, cx, cy, halfWidth - 3, halfHeight - 3, radius - 3), 3.0f); },
        [=](float, float y, float)
        {
            // t runs from 0 at the face's top edge to 1 at the bottom, so the rim's alpha falls
            // from 0.75 through about 0.19 halfway to 0.
            float t = (y - (cy - halfHeight)) / (2 * halfHeight);
            return Rgba{1, 1, 1, 0.75f * (1.0f - t) * (1.0f - t)};
        });
    if (shadowAlpha > 0)
    {
        // The radius follows the smaller half size, with a floor of 2: 86 gives 6.
        int radiusPx = std::max(2, static_cast<int>(std::min(halfWidth, halfHeight) * 0.07f));
        canvas.Blit(block.Shadow(radiusPx, Rgba{0.15f, 0.1f, 0.05f, shadowAlpha}, 0,
                                 static_cast<int>(depth * 0.8f + 2)),
                    0, 0);
    }
    canvas.Blit(block, 0, 0);
}

} // namespace Shapes

} // namespace Orchardine::Tools
