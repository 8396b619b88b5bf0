/*
 * Paints the scrolling map's background pictures and the pieces of its level buttons. DrawMap
 * reads each chunk's size and button positions from the map's JSON file, runs a smooth path
 * through the buttons, and paints grass, scenery and path in that order, so the path ends up on
 * top. Chunks fit together because each one turns to the same grass at its top and bottom and its
 * path crosses those edges in the middle. Random placement uses fixed seeds, so unchanged settings
 * give the same pictures again with the same standard library.
 */
#include "SpriteBook.h"

#include <nlohmann/json.hpp>
#include <stb_perlin.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <random>
#include <vector>

namespace Orchardine::Tools
{

namespace
{
struct Point
{
    float x, y;
};

// What the map's settings say of one chunk template: its picture's size and where its buttons stand.
struct Chunk
{
    // Picks the palette and becomes part of the picture's file name.
    std::string name;
    int width = 0, height = 0;
    // In the order the path visits them, from the bottom edge upwards, in pixels from the chunk's
    // top left corner.
    std::vector<Point> levels;
};

struct Palette
{
    unsigned grass, grassDark, grassLight; // the meadow in the middle of the chunk
    unsigned edge;                         // every chunk's grass at its top and bottom edges, so chunks join
    // `pad` is the middle of a button's clearing and blends into `path` towards its rim;
    // `pathEdge` borders both.
    unsigned path, pathEdge, pad;
    bool orchard; // rows of fruit trees instead of flowers and a pond
};

constexpr unsigned EDGE_GRASS = 0x86C05E;
// Used as a capsule radius, so the track is 68 pixels across, and 82 with its edge.
constexpr float PATH_WIDTH = 34.0f;

// Any name other than "orchard" gets the meadow, so a new template needs no entry here to be
// painted.
Palette PaletteOf(const std::string& name)
{
    if (name == "orchard")
        return {0x79B453, 0x5E9A41, 0x9BCB6B, EDGE_GRASS, 0xE9C98E, 0xB98F55, 0xF4E2B4, true};
    return {0x97CC67, 0x72AE4B, 0xB5DC84, EDGE_GRASS, 0xEDD29A, 0xBF9760, 0xF7E8BE, false};
}

// The path runs from the middle of the bottom edge through every button to the middle of the top
// edge, as a Catmull-Rom curve: every chunk joins the next one there.
std::vector<Point> PathOf(const Chunk& chunk)
{
    // A Catmull-Rom span needs a neighbour on both sides. The points 60 pixels outside the picture
    // serve as those for the first and last span; the curve itself starts and ends exactly on the
    // edges.
    std::vector<Point> keys{{chunk.width * 0.5f, chunk.height + 60.0f},
                            {chunk.width * 0.5f, float(chunk.height)}};
    keys.insert(keys.end(), chunk.levels.begin(), chunk.levels.end());
    keys.push_back({chunk.width * 0.5f, 0.0f});
    keys.push_back({chunk.width * 0.5f, -60.0f});
    std::vector<Point> curve;
    // One span from key i to key i + 1, with i - 1 and i + 2 shaping it. Three buttons make 7
    // keys, 4 spans and, with the closing point, 65 curve points.
    for (std::size_t i = 1; i + 2 < keys.size(); ++i)
        for (int s = 0; s < 16; ++s)
        {
            float t = s / 16.0f, t2 = t * t, t3 = t2 * t;
            // At t = 0 this is b and at t = 1 it is c, so the curve goes through every button's
            // centre instead of merely near it.
            auto at = [&](float a, float b, float c, float d) {
                return 0.5f * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 +
                               (-a + 3 * b - 3 * c + d) * t3);
            };
            curve.push_back({at(keys[i - 1].x, keys[i].x, keys[i + 1].x, keys[i + 2].x),
                             at(keys[i - 1].y, keys[i].y, keys[i + 1].y, keys[i + 2].y)});
        }
    // t stops at 15/16, so the middle of the top edge has to be added by hand.
    curve.push_back(keys[keys.size() - 2]);
    return curve;
}

float DistanceTo(const std::vector<Point>& points, float x, float y)
{
    // Measures to the points, not to the lines between them: with samples 20 pixels apart, a true
    // distance of 34 can come out as about 35.4. An empty list leaves the huge start value, so a
    // chunk without buttons blocks nothing.
    float best = 1e9f;
    for (const Point& p : points)
        best = std::min(best, std::hypot(x - p.x, y - p.y));
    return best;
}

// Draws a band along the curve, one capsule per segment, each within its own box.
void Band(Canvas& canvas, const std::vector<Point>& curve, float radius, const Rgba& colour)
{
    for (std::size_t i = 0; i + 1 < curve.size(); ++i)
    {
        Point a = curve[i], b = curve[i + 1];
        // The box is the segment widened by the radius and 2 pixels for the soft edge, then
        // clamped to the canvas. Drawing each segment in its box avoids visiting the whole picture
        // for every one. The capsules' round ends overlap, which closes the joints at bends.
        int x0 = int(std::min(a.x, b.x) - radius - 2), x1 = int(std::max(a.x, b.x) + radius + 2);
        int y0 = int(std::min(a.y, b.y) - radius - 2), y1 = int(std::max(a.y, b.y) + radius + 2);
        canvas.Draw([=](float x, float y) { return Sdf::Capsule(x, y, a.x, a.y, b.x, b.y, radius); }, colour,
                    std::max(x0, 0), std::max(y0, 0), std::min(x1, canvas.Width()),
                    std::min(y1, canvas.Height()));
    }
}

void Blob(Canvas& canvas, float cx, float cy, float rx, float ry, const Canvas::Paint& paint)
{
    // The upper bounds get one pixel more than the lower ones because int() cuts off the fraction.
    canvas.Draw([=](float x, float y) { return Sdf::Ellipse(x, y, cx, cy, rx, ry); }, paint, int(cx - rx - 2),
                int(cy - ry - 2), int(cx + rx + 3), int(cy + ry + 3));
}

void Shadow(Canvas& canvas, float cx, float cy, float rx, float ry)
{
    Blob(canvas, cx, cy, rx, ry,
         [=](float x, float y, float)
         {
             // 0 in the middle and 1 on the ellipse's rim. Opacity holds at 0.28 up to d = 0.2 and
             // has sunk to about 0.056 at the rim, which softens the shadow.
             float d = std::hypot((x - cx) / rx, (y - cy) / ry);
             return Rgba{0.1f, 0.2f, 0.05f, 0.28f * std::clamp(1.2f - d, 0.0f, 1.0f)};
         });
}

// A round tree seen from above and a little from the front: shadow, trunk, a shaded crown, fruit.
void Tree(Canvas& canvas, std::mt19937& random, float x, float y, float size, unsigned crown, unsigned fruit)
{
    // Lies to the right and below, in keeping with the crown's light from the upper left.
    Shadow(canvas, x + size * 0.25f, y + size * 0.55f, size * 1.05f, size * 0.45f);
    // Most of the trunk disappears under the crown: for size 100 the crown ends 57 below y and the
    // trunk 69, so some 12 pixels show.
    canvas.Draw([=](float px, float py)
                { return Sdf::Capsule(px, py, x, y + size * 0.55f, x, y, size * 0.14f); },
                Hex(0x7A5230), int(x - size), int(y - size), int(x + size), int(y + size * 0.8f));
    Rgba light = Mix(Hex(crown), Hex(0xFFFFFF), 0.22f), dark = Mix(Hex(crown), Hex(0x1E3A10), 0.35f);
    Blob(canvas, x, y - size * 0.35f, size, size * 0.92f,
         [=](float px, float py, float)
         {
             // Grows along the diagonal from upper left to lower right; the crown's centre comes
             // out at about 0.33, so the light side dominates.
             float t = ((px - x) + (py - (y - size * 1.2f))) / (2.6f * size);
             return Mix(light, dark, std::clamp(t, 0.0f, 1.0f));
         });
    // 0 means a tree without fruit. It returns before taking any random numbers.
    if (!fruit) return;
    std::uniform_real_distribution<float> spread(-0.65f, 0.65f);
    for (int i = 0; i < 6; ++i)
    {
        // The spread of 0.65 across and 0.52 down keeps a whole fruit, radius included, within the
        // crown even at the extremes.
        float fx = x + spread(random) * size, fy = y - size * 0.35f + spread(random) * size * 0.8f;
        float r = size * 0.12f;
        Blob(canvas, fx, fy, r, r,
             [=](float, float py, float)
             {
                 return Mix(Mix(Hex(fruit), Hex(0xFFFFFF), 0.35f), Hex(fruit),
                            std::clamp((py - fy + r) / (2 * r), 0.0f, 1.0f));
             });
    }
}

void Bush(Canvas& canvas, float x, float y, float size, unsigned colour)
{
    Shadow(canvas, x + size * 0.2f, y + size * 0.45f, size * 1.2f, size * 0.4f);
    // The middle blob comes last and sits higher, in front of the two outer ones. All three share
    // one gradient measured from the bush's position, so they look like one plant.
    for (float dx : {-0.55f, 0.55f, 0.0f})
        Blob(canvas, x + dx * size, y - (dx == 0.0f ? size * 0.35f : 0.0f), size * 0.7f, size * 0.6f,
             [=](float, float py, float)
             {
                 return Mix(Mix(Hex(colour), Hex(0xFFFFFF), 0.2f), Mix(Hex(colour), Hex(0x000000), 0.25f),
                            std::clamp((py - (y - size)) / (1.8f * size), 0.0f, 1.0f));
             });
}

void Flower(Canvas& canvas, float x, float y, float size, unsigned colour)
{
    for (int petal = 0; petal < 5; ++petal)
    {
        // 1.2566 is a fifth of a full turn. Petals of radius 0.45 placed 0.55 from the centre make
        // the flower reach exactly `size`.
        float a = petal * 1.2566f;
        Blob(canvas, x + std::cos(a) * size * 0.55f, y + std::sin(a) * size * 0.55f, size * 0.45f,
             size * 0.45f, [=](float, float, float) { return Hex(colour); });
    }
    Blob(canvas, x, y, size * 0.35f, size * 0.35f, [](float, float, float) { return Hex(0xFFD54A); });
}

void Pond(Canvas& canvas, float x, float y, float rx, float ry)
{
    // The bank is a larger ellipse below the water, visible as a rim of 12 pixels at the sides and
    // 10 above and below.
    Blob(canvas, x, y, rx + 12, ry + 10, [](float, float, float) { return Hex(0xA5885A); });
    Blob(canvas, x, y, rx, ry,
         [=](float px, float py, float)
         {
             float t = std::hypot((px - x) / rx, (py - y) / ry);
             return Mix(Hex(0x8FD3F0), Hex(0x4B9FD0), std::clamp(t, 0.0f, 1.0f));
         });
    Blob(canvas, x - rx * 0.3f, y - ry * 0.35f, rx * 0.35f, ry * 0.12f,
         [](float, float, float) {
             return Rgba{1, 1, 1, 0.45f};
         });
}

Canvas PaintChunk(const Chunk& chunk, unsigned seed)
{
    const Palette palette = PaletteOf(chunk.name);
    const float w = float(chunk.width), h = float(chunk.height);
    Canvas canvas(chunk.width, chunk.height);
    canvas.Fill(
        [&](float x, float y, float)
        {
            // The seed picks another slice of the 3D noise for each chunk, so their patterns
            // differ. This call gives patches some 250 pixels across; the next adds detail of
            // about 33.
            float n = stb_perlin_fbm_noise3(x * 0.004f, y * 0.004f, seed * 0.7f, 2.0f, 0.5f, 4);
            float fine = stb_perlin_noise3(x * 0.03f, y * 0.03f, seed * 1.3f, 0, 0, 0);
            Rgba grass =
                Mix(Hex(palette.grassDark), Hex(palette.grassLight), std::clamp(0.5f + n, 0.0f, 1.0f));
            // Pulls the mix 30 to 50 percent towards the plain grass, which softens the contrast
            // of the patches.
            grass = Mix(grass, Hex(palette.grass), 0.4f + 0.1f * fine);
            // Towards the top and bottom edges every chunk turns to the same grass.
            float edge = std::min(y, h - y) / 260.0f;
            return Mix(Hex(palette.edge), grass, std::clamp(edge, 0.0f, 1.0f));
        });
    std::mt19937 random(seed);
    const std::vector<Point> curve = PathOf(chunk);
    // Things beside the path, never on it or under a button.
    auto clear = [&](float x, float y, float margin) {
        // `margin` should cover how far the thing reaches from its centre. A pond passes 190 for a
        // half width of 162 with its bank, so its centre stays more than 224 from the path and 320
        // from a button.
        return DistanceTo(curve, x, y) > PATH_WIDTH + margin && DistanceTo(chunk.levels, x, y) > 130 + margin;
    };
    // Keeps centres 40 pixels from the sides and 80 from top and bottom, which requires a chunk
    // more than 80 wide and 160 high.
    std::uniform_real_distribution<float> ux(40, w - 40), uy(80, h - 80), unit(0, 1);

    if (palette.orchard)
    {
        // Rows of fruit trees, a little off the grid, with the path winding between them.
        const unsigned fruits[] = {0xE53935, 0xFFA726, 0xFDD835, 0xD81B60};
        int row = 0;
        // Odd rows start 110 further left, half the column step of 220, which staggers the trees.
        for (float y = 150; y < h - 100; y += 230, ++row)
            for (float x = (row % 2 ? 90.0f : 200.0f); x < w - 60; x += 220)
            {
                float tx = x + (unit(random) - 0.5f) * 40, ty = y + (unit(random) - 0.5f) * 40;
                // The offsets are drawn before this test but a tree's size and fruit after it, so
                // moving a button also changes the trees that follow.
                if (!clear(tx, ty, 70)) continue;
                // 220 is divisible by 4, so a whole row bears one fruit: rows 0 to 3 take entries
                // 0, 3, 2 and 1, then it repeats.
                Tree(canvas, random, tx, ty, 62 + unit(random) * 16, 0x4E9A35, fruits[(row + int(x)) % 4]);
            }
    }
    else
    {
        // These counts are attempts, not results: a spot that is not clear is skipped without
        // another try. Ponds, flowers, bushes and trees follow in rising height, so the taller
        // ones cover the lower.
        for (int i = 0; i < 2; ++i)
        {
            float x = ux(random), y = uy(random);
            if (clear(x, y, 190)) Pond(canvas, x, y, 150, 80);
        }
        const unsigned flowers[] = {0xFFFFFF, 0xF48FB1, 0xFFEB3B, 0xCE93D8, 0xFF8A65};
        for (int i = 0; i < 260; ++i)
        {
            float x = ux(random), y = uy(random);
            if (clear(x, y, 10)) Flower(canvas, x, y, 9 + unit(random) * 5, flowers[i % 5]);
        }
        for (int i = 0; i < 26; ++i)
        {
            float x = ux(random), y = uy(random);
            if (clear(x, y, 70)) Bush(canvas, x, y, 40 + unit(random) * 18, 0x5E9E3C);
        }
        for (int i = 0; i < 9; ++i)
        {
            // The first draw chooses the side and the second the place in a strip 40 to 170 pixels
            // from it, which frames the meadow with trees.
            float x = unit(random) < 0.5f ? 40 + unit(random) * 130 : w - 40 - unit(random) * 130,
                  y = uy(random);
            if (clear(x, y, 80)) Tree(canvas, random, x, y, 70 + unit(random) * 20, 0x3F8A2E, 0);
        }
    }
    // The path: a darker edge, the sandy track and a lighter middle; a clearing under every button.
    Band(canvas, curve, PATH_WIDTH + 7, Hex(palette.pathEdge));
    for (const Point& level : chunk.levels)
        Blob(canvas, level.x, level.y + 8, 118, 100,
             [&](float, float, float) { return Hex(palette.pathEdge); });
    Band(canvas, curve, PATH_WIDTH, Hex(palette.path));
    for (const Point& level : chunk.levels)
        Blob(canvas, level.x, level.y + 4, 110, 92,
             [&](float x, float y, float)
             {
                 // Squaring t keeps the pad's colour wide: halfway out only a quarter of the
                 // path's colour is mixed in.
                 float t = std::hypot((x - level.x) / 110.0f, (y - level.y) / 92.0f);
                 return Mix(Hex(palette.pad), Hex(palette.path), std::clamp(t * t, 0.0f, 1.0f));
             });
    Band(canvas, curve, PATH_WIDTH * 0.35f, WithAlpha(Mix(Hex(palette.path), Hex(0xFFFFFF), 0.35f), 0.5f));
    return canvas;
}

// Below the chunk of level 1: a fence with an open gate where the path begins, on grass that fades
// into the chunk above.
Canvas PaintStart()
{
    constexpr int W = 1080, H = 720;
    Canvas canvas(W, H);
    canvas.Fill(
        [](float x, float y, float)
        {
            float n = stb_perlin_fbm_noise3(x * 0.005f, y * 0.005f, 3.1f, 2.0f, 0.5f, 3);
            Rgba grass = Mix(Hex(EDGE_GRASS), Hex(0x6FA94A),
                             std::clamp(0.35f + 0.6f * (y / H) + 0.3f * n, 0.0f, 1.0f));
            // Transparent at y = 0 and opaque from y = 40 on, which lets the chunk above show
            // through. The picture therefore needs a format with alpha, unlike the chunks.
            return WithAlpha(grass, std::clamp(y / 40.0f, 0.0f, 1.0f));
        });
    // The path comes out of the gate.
    canvas.Draw([](float x, float y) { return Sdf::Capsule(x, y, 540, 0, 540, 200, PATH_WIDTH + 7); },
                Hex(0xBF9760));
    canvas.Draw([](float x, float y) { return Sdf::Capsule(x, y, 540, 0, 540, 200, PATH_WIDTH); },
                Hex(0xEDD29A));
    constexpr float railY = 230;
    for (float post = 40; post < W; post += 125)
    {
        // Leaves out the posts at 415, 540 and 665, which opens the fence for the gate.
        if (std::abs(post - 540) < 150) continue;
        canvas.Draw([=](float x, float y) { return Sdf::RoundedBox(x, y, post, railY, 14, 62, 6); },
                    Hex(0x8B5A2B));
        // Smaller and shifted up and left, so the dark post shows 2 pixels on the left but 8 on
        // the right, as a shaded side.
        canvas.Draw([=](float x, float y) { return Sdf::RoundedBox(x, y, post - 3, railY - 3, 9, 56, 5); },
                    Hex(0xB07A43));
    }
    for (float rail : {railY - 28, railY + 22})
        for (float side : {-1.0f, 1.0f})
        {
            // The rails stop at 420 and 660, the centres of the gate posts, which are drawn later
            // and hide the ends.
            float from = side < 0 ? 0.0f : 660.0f, to = side < 0 ? 420.0f : float(W);
            canvas.Draw([=](float x, float y)
                        { return Sdf::RoundedBox(x, y, (from + to) * 0.5f, rail, (to - from) * 0.5f, 9, 4); },
                        Hex(0xA66F3A));
        }
    // The gate's two posts with a sign board between them.
    for (float post : {420.0f, 660.0f})
        canvas.Draw([=](float x, float y) { return Sdf::RoundedBox(x, y, post, railY - 40, 20, 110, 8); },
                    Hex(0x7A4A22));
    canvas.Draw([](float x, float y) { return Sdf::RoundedBox(x, y, 540, railY - 140, 150, 36, 10); },
                Hex(0x9A6634));
    canvas.Draw([](float x, float y) { return Sdf::RoundedBox(x, y, 540, railY - 144, 140, 28, 8); },
                Hex(0xC48A4E));
    std::mt19937 random(11);
    // Flowers begin at y = 320, below the fence posts, which end at 292.
    std::uniform_real_distribution<float> ux(30, W - 30), uy(320, H - 30);
    const unsigned flowers[] = {0xFFFFFF, 0xF48FB1, 0xFFEB3B};
    for (int i = 0; i < 70; ++i)
    {
        float x = ux(random), y = uy(random);
        // Keeps a strip 140 pixels wide free of flowers in front of the gate.
        if (std::abs(x - 540) > 70) Flower(canvas, x, y, 10, flowers[i % 3]);
    }
    Bush(canvas, 200, 480, 60, 0x5E9E3C);
    Bush(canvas, 880, 520, 66, 0x5E9E3C);
    return canvas;
}

// The level button's pieces: a shaded white circle the look tints, a golden rim that takes the
// taps, and the warm glow behind the current level.
void DrawButtonParts(SpriteContext& context)
{
    // All three pictures share this size and centre, so they can be stacked without offsets.
    constexpr int S = 200;
    constexpr float C = S / 2.0f, R = 82;
    Canvas circle(S, S);
    Canvas body(S, S);
    // The grey disc 6 pixels lower remains visible as the button's lower lip. The body uses greys
    // alone, so a tint sets the hue and the shading survives.
    body.Draw([=](float x, float y) { return Sdf::Circle(x, y, C, C + 6, R); }, Hex(0x9A9A9A));
    body.Draw([=](float x, float y) { return Sdf::Circle(x, y, C, C, R); }, [=](float, float y, float)
              { return Mix(Hex(0xFFFFFF), Hex(0xD8D8D8), (y - (C - R)) / (2 * R)); });
    body.Draw([=](float x, float y) { return Sdf::Ellipse(x, y, C, C - R * 0.45f, R * 0.6f, R * 0.3f); },
              Rgba{1, 1, 1, 0.45f});
    circle.Blit(body.Shadow(4, Rgba{0, 0, 0, 0.35f}, 0, 5), 0, 0);
    circle.Blit(body, 0, 0);
    context.Save(circle, "map/level_circle.png");

    Canvas rim(S, S);
    rim.Draw([=](float x, float y) { return Sdf::Ring(Sdf::Circle(x, y, C, C, R - 1), 11); },
             [=](float, float y, float)
             { return Mix(Hex(0xFFF1B8), Hex(0xC98A2B), (y - (C - R)) / (2 * R)); });
    rim.Draw([=](float x, float y) { return Sdf::Ring(Sdf::Circle(x, y, C, C, R - 8), 2.5f); },
             Rgba{0.45f, 0.28f, 0.1f, 0.35f});
    context.Save(rim, "map/level_rim.png");

    Canvas glow(S, S);
    glow.Draw([=](float x, float y) { return Sdf::Circle(x, y, C, C, C - 1); },
              [=](float x, float y, float)
              {
                  // Opacity is 0 in the centre, peaks at about 0.49 some 45 pixels out, and is 0
                  // again at the rim. The button's circle hides the inner 82 pixels, so what shows
                  // is the fading outer part.
                  float d = std::hypot(x - C, y - C) / C;
                  return Rgba{1.0f, 0.93f, 0.55f,
                              0.9f * std::clamp(1.0f - d, 0.0f, 1.0f) * std::clamp(d * 2.2f, 0.0f, 1.0f)};
              });
    context.Save(glow, "map/level_glow.png");
}

std::vector<Chunk> ReadChunks(SpriteContext& context, const std::filesystem::path& file)
{
    std::ifstream in(file);
    // Parsing without exceptions turns a missing or malformed file into a discarded value, handled
    // below together with an absent "chunks".
    nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
    std::vector<Chunk> chunks;
    if (document.is_discarded() || !document.contains("chunks"))
    {
        context.errors.push_back(file.string() + ": cannot read the map's chunks");
        return chunks;
    }
    for (const auto& entry : document["chunks"])
    {
        Chunk chunk;
        // The name alone has a default; each entry must bring a "size" of width and height and a
        // "levels" list of x, y pairs.
        chunk.name = entry.value("name", "");
        chunk.width = entry["size"][0].get<int>();
        chunk.height = entry["size"][1].get<int>();
        for (const auto& level : entry["levels"])
            chunk.levels.push_back({level[0].get<float>(), level[1].get<float>()});
        chunks.push_back(chunk);
    }
    return chunks;
}
} // namespace

void DrawMap(SpriteContext& context)
{
    // The settings lie in a folder beside the output one: with `out` as assets/sprites this is
    // assets/map/MapData.json.
    const std::filesystem::path settings = context.out.parent_path() / "map" / "MapData.json";
    unsigned seed = 5;
    // Seeds follow the order in the file, starting at 5, so inserting a chunk repaints all those
    // after it. If the settings cannot be read, the list is empty and the start and button
    // pictures are still saved.
    for (const Chunk& chunk : ReadChunks(context, settings))
        context.Save(PaintChunk(chunk, seed++), "map/chunk_" + chunk.name + ".jpg", true);
    context.Save(PaintStart(), "map/map_start.png");
    DrawButtonParts(context);
}

} // namespace Orchardine::Tools
