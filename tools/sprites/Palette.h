#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace Orchardine::Tools
{

// A picture of up to 256 colours: each pixel an index into the palette. Made by median cut on the
// colours (alpha counted as a fourth channel) and a few rounds of k-means; the same pixels always
// give the same palette.
struct Palette
{
    std::vector<std::array<std::uint8_t, 4>> colors; // straight RGBA
    std::vector<std::uint8_t> indices;               // a pixel each, rows from the top

    // `pixels` are straight RGBA (4 channels) or RGB (3); an opaque picture's palette has alpha 255.
    static Palette Quantize(const std::vector<std::uint8_t>& pixels, int channels, int maxColors = 256);
    // The pixels the palette picture shows, in `channels` channels.
    std::vector<std::uint8_t> Expand(int channels) const;
};

} // namespace Orchardine::Tools
