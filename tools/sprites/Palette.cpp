/*
 * Reduces a picture to a palette plus one index byte per pixel, and turns that back into pixels.
 * Quantize counts the distinct colours in a sorted histogram, and the palette is built from those
 * counted entries. When they fit the limit they become the palette as they are; otherwise
 * MedianCut gives starting colours and k-means rounds refine them through Nearest, which ranks by
 * Distance. Indices are looked up last, once the palette has stopped changing.
 */
#include "Palette.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace Orchardine::Tools
{
namespace
{
using Color = std::array<std::uint8_t, 4>;

struct Entry
{
    Color color;
    std::uint32_t count;
};

// Distances weigh colour by how visible it is: a nearly transparent pixel's colour hardly shows.
float Distance(const Color& a, const Color& b)
{
    // The more opaque colour sets the weight, so swapping a and b changes nothing: 1 when either
    // alpha is 255, 32/287 (about 0.11) when both are 0.
    float alpha = (std::max(a[3], b[3]) + 32.0f) / 287.0f;
    float d = 0;
    for (int c = 0; c < 3; ++c)
        d += (float(a[c]) - float(b[c])) * (float(a[c]) - float(b[c])) * alpha * alpha;
    float da = float(a[3]) - float(b[3]);
    // The alpha difference is not scaled by visibility: 10 steps apart adds 200.
    return d + 2.0f * da * da;
}

// Median cut: splits the box with the widest channel until there are `count` boxes.
std::vector<Color> MedianCut(std::vector<Entry> entries, int count)
{
    struct Box
    {
        std::size_t begin, end;
    };
    // Returns the widest range and sets its channel. Alpha counts double, so an alpha range of 60
    // beats a red range of 100.
    auto spread = [&](const Box& box, int& channel)
    {
        int best = -1;
        for (int c = 0; c < 4; ++c)
        {
            auto [low, high] = std::minmax_element(
                entries.begin() + std::ptrdiff_t(box.begin), entries.begin() + std::ptrdiff_t(box.end),
                [c](const Entry& a, const Entry& b) { return a.color[c] < b.color[c]; });
            int range = int(high->color[c]) - int(low->color[c]);
            if (c == 3) range *= 2;
            if (range > best) best = range, channel = c;
        }
        return best;
    };
    std::vector<Box> boxes{{0, entries.size()}};
    while (int(boxes.size()) < count)
    {
        int widest = -1, channel = 0, widestChannel = 0;
        std::size_t chosen = 0;
        for (std::size_t i = 0; i < boxes.size(); ++i)
        {
            if (boxes[i].end - boxes[i].begin < 2) continue;
            int range = spread(boxes[i], channel);
            if (range > widest) widest = range, chosen = i, widestChannel = channel;
        }
        if (widest <= 0) break;
        // A copy, because boxes[chosen] is overwritten and push_back may move the storage.
        Box box = boxes[chosen];
        auto first = entries.begin() + std::ptrdiff_t(box.begin),
             last = entries.begin() + std::ptrdiff_t(box.end);
        // Entries are distinct, so falling back to the whole colour leaves no ties and std::sort
        // gives one fixed order.
        std::sort(first, last,
                  [c = widestChannel](const Entry& a, const Entry& b)
                  { return a.color[c] != b.color[c] ? a.color[c] < b.color[c] : a.color < b.color; });
        // Split where half the pixels (not half the colours) lie on each side.
        std::uint64_t total = 0, seen = 0;
        for (auto it = first; it != last; ++it)
            total += it->count;
        std::size_t split = box.begin + 1;
        // Stopping before the last entry keeps both halves non-empty: counts 1, 1, 10 split after
        // the second, with 2 of 12 pixels seen.
        for (std::size_t i = box.begin; i + 1 < box.end; ++i)
        {
            seen += entries[i].count;
            split = i + 1;
            if (seen * 2 >= total) break;
        }
        boxes[chosen] = {box.begin, split};
        boxes.push_back({split, box.end});
    }
    std::vector<Color> colors;
    for (const Box& box : boxes)
    {
        // The mean is weighted by pixels: 3 pixels of 10 and 1 of 30 give 15. No box is empty, so
        // weight is above 0.
        double sum[4] = {0, 0, 0, 0}, weight = 0;
        for (std::size_t i = box.begin; i < box.end; ++i)
        {
            for (int c = 0; c < 4; ++c)
                sum[c] += double(entries[i].color[c]) * entries[i].count;
            weight += entries[i].count;
        }
        Color color;
        for (int c = 0; c < 4; ++c)
            color[c] = std::uint8_t(std::lround(sum[c] / weight));
        colors.push_back(color);
    }
    return colors;
}

std::size_t Nearest(const std::vector<Color>& colors, const Color& color)
{
    std::size_t best = 0;
    float bestDistance = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < colors.size(); ++i)
        if (float d = Distance(colors[i], color); d < bestDistance) bestDistance = d, best = i;
    return best;
}
} // namespace

// `channels` must be 3 or 4, and `maxColors` at most 256 because an index is one byte.
Palette Palette::Quantize(const std::vector<std::uint8_t>& pixels, int channels, int maxColors)
{
    std::size_t count = pixels.size() / std::size_t(channels);
    std::map<Color, std::uint32_t> histogram;
    for (std::size_t i = 0; i < count; ++i)
    {
        Color color{pixels[i * channels], pixels[i * channels + 1], pixels[i * channels + 2],
                    channels == 4 ? pixels[i * channels + 3] : std::uint8_t(255)};
        // Invisible pixels share one key whatever colour they carry, so they count as a single
        // colour.
        if (color[3] == 0) color = {0, 0, 0, 0};
        ++histogram[color];
    }
    std::vector<Entry> entries;
    for (const auto& [color, n] : histogram)
        entries.push_back({color, n});

    Palette palette;
    if (int(entries.size()) <= maxColors)
        for (const Entry& entry : entries)
            palette.colors.push_back(entry.color);
    else
    {
        palette.colors = MedianCut(entries, maxColors);
        // A few rounds of k-means over the distinct colours move each entry to the middle of its pixels.
        for (int round = 0; round < 4; ++round)
        {
            // The fifth slot is the pixel count. Colours move only after all entries are assigned,
            // so a round measures against one fixed palette.
            std::vector<std::array<double, 5>> sums(palette.colors.size(), {0, 0, 0, 0, 0});
            for (const Entry& entry : entries)
            {
                auto& sum = sums[Nearest(palette.colors, entry.color)];
                for (int c = 0; c < 4; ++c)
                    sum[c] += double(entry.color[c]) * entry.count;
                sum[4] += entry.count;
            }
            // An entry that attracted no colours keeps its value, which avoids dividing by zero.
            for (std::size_t i = 0; i < palette.colors.size(); ++i)
                if (sums[i][4] > 0)
                    for (int c = 0; c < 4; ++c)
                        palette.colors[i][c] = std::uint8_t(std::lround(sums[i][c] / sums[i][4]));
        }
        // Fully transparent pixels stay exactly transparent.
        palette.colors[Nearest(palette.colors, {0, 0, 0, 0})] = {0, 0, 0, 0};
    }
    // Nearest scans the whole palette, so it runs once per distinct colour instead of once per
    // pixel.
    std::map<Color, std::uint8_t> lookup;
    for (const Entry& entry : entries)
        lookup[entry.color] = std::uint8_t(Nearest(palette.colors, entry.color));
    palette.indices.resize(count);
    for (std::size_t i = 0; i < count; ++i)
    {
        Color color{pixels[i * channels], pixels[i * channels + 1], pixels[i * channels + 2],
                    channels == 4 ? pixels[i * channels + 3] : std::uint8_t(255)};
        // Must fold as the histogram did: a key missing from lookup would be inserted with index
        // 0.
        if (color[3] == 0) color = {0, 0, 0, 0};
        palette.indices[i] = lookup[color];
    }
    return palette;
}

// `channels` can be at most 4, the size of a palette colour; 3 leaves alpha out.
std::vector<std::uint8_t> Palette::Expand(int channels) const
{
    std::vector<std::uint8_t> pixels(indices.size() * std::size_t(channels));
    for (std::size_t i = 0; i < indices.size(); ++i)
        for (int c = 0; c < channels; ++c)
            pixels[i * channels + c] = colors[indices[i]][c];
    return pixels;
}

} // namespace Orchardine::Tools
