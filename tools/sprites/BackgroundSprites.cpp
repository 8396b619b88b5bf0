/*
 * Paints the portrait backgrounds and saves them as JPEGs. Outdoor scenes are rows of a table that
 * one painter turns into a picture, layer by layer from the sky to the foreground; the kitchen is
 * painted by code of its own. Each picture is then softened in place before it is saved. Noise and
 * random placement depend only on a seed counted up from scene to scene, and shapes are functions
 * that are negative inside, with y growing downwards.
 */
#include "SpriteBook.h"

#include <stb_perlin.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace Orchardine::Tools
{

namespace
{

constexpr int W = 1080, H = 1920;

struct Hill
{
    unsigned top, bottom;
    float base;      // y of the ridge's middle
    float amplitude; // of the main swell
    float frequency; // swells across the width
    float phase;
};

// One line of similar trees. The y here serves to find the hill the row belongs to; the trunks
// themselves follow that hill's ridge.
struct TreeRow
{
    unsigned canopy, shade, trunk;
    float y; // where the trunks stand
    int count;
    float size;     // canopy radius
    unsigned fruit; // 0 for none
};

// A scene as data. Horizon, glowX and glowY are fractions of the canvas, while glowRadius and the
// hill and tree measures are pixels: a horizon of 0.42 lies at y = 806.
struct Landscape
{
    const char* name;
    unsigned skyTop, skyBottom;
    float horizon;
    unsigned glow;
    float glowX, glowY, glowRadius, glowStrength;
    std::vector<Hill> hills;    // back to front
    // Paint pairs a row with a hill by height, so a hill may have no row. In orchard_morning the
    // first row, at 1000, goes with the second hill.
    std::vector<TreeRow> trees; // each drawn after the hill with the same index
    enum Extra
    {
        None,
        Flowers,
        Leaves,
        Night,
        Wheat
    } extra;
};

// Gives the y of the hill's edge at x. The swell is subtracted because a smaller y is higher up,
// and a frequency of 1 makes one full wave across the width. With base 1000, amplitude 60, a swell
// of 1 and no noise the edge is at 958. Shape, shading and trees all call this and must pass the
// same seed, or they would no longer line up.
float Ridge(const Hill& hill, float x, unsigned seed)
{
    float u = x / W;
    float swell = std::sin(u * hill.frequency * 6.2832f + hill.phase);
    float detail = stb_perlin_noise3(u * 4.0f, 0.3f, seed * 1.7f, 0, 0, 0);
    return hill.base - hill.amplitude * (0.7f * swell + 0.3f * detail);
}

// Draws one tree whose trunk stands at (x, y): trunk first, then the canopy over its top, then any
// fruit. Every jitter advances the shared generator, so an extra random call here changes all
// trees and details that come later in the scene.
void DrawTree(Canvas& canvas, std::mt19937& random, const TreeRow& row, float x, float y, float size)
{
    std::uniform_real_distribution<float> jitter(-0.18f, 0.18f);
    float trunkTop = y - size * 1.1f;
    int x0 = static_cast<int>(x - size * 1.8f), x1 = static_cast<int>(x + size * 1.8f);
    int y0 = static_cast<int>(trunkTop - size * 1.6f), y1 = static_cast<int>(y + 4);
    canvas.Draw([=](float px, float py) { return Sdf::Capsule(px, py, x, y, x, trunkTop, size * 0.14f); },
                Hex(row.trunk), x0, y0, x1, y1);
    // A canopy of three overlapping rounds, lighter at the top left.
    float ax = x - size * (0.55f + jitter(random)), bx = x + size * (0.55f + jitter(random));
    float ay = trunkTop - size * 0.2f, by = trunkTop - size * (0.25f + jitter(random));
    float cy = trunkTop - size * (0.85f + jitter(random));
    // Kept as a function because it serves twice, for painting the canopy and for testing where
    // fruit may hang.
    auto canopy = [=](float px, float py)
    {
        return Sdf::Union(
            Sdf::Union(Sdf::Circle(px, py, ax, ay, size * 0.7f), Sdf::Circle(px, py, bx, by, size * 0.68f)),
            Sdf::Circle(px, py, x, cy, size * 0.8f));
    };
    Rgba light = Hex(row.canopy), dark = Hex(row.shade);
    canvas.Draw(
        canopy,
        [=](float px, float py, float)
        {
            // Runs diagonally across the canopy. For a size of 100, a combined offset of -150
            // gives 0, the centre of the top round 0.5 and +150 gives 1.
            float t = ((px - x) + (py - cy)) / (3.0f * size) + 0.5f;
            return Mix(light, dark, t);
        },
        x0, y0, x1, y1);
    if (row.fruit)
    {
        std::uniform_real_distribution<float> spread(-0.9f, 0.9f);
        for (int i = 0; i < 5; ++i)
        {
            float fx = x + spread(random) * size, fy = trunkTop - size * 0.5f + spread(random) * size * 0.6f;
            // The margin equals the fruit's radius, so a fruit that passes lies wholly within the
            // leaves. Rejected tries aren't repeated, so a tree carries five fruits at most and
            // sometimes fewer.
            if (canopy(fx, fy) > -size * 0.1f) continue;
            canvas.Draw([=](float px, float py) { return Sdf::Circle(px, py, fx, fy, size * 0.1f); },
                        WithAlpha(Hex(row.fruit), 0.85f), x0, y0, x1, y1);
        }
    }
}

// Paints a scene from back to front, so the order of the steps decides what hides what: sky, disc,
// stars, hills with their trees, then the foreground extra. One generator serves all random
// placement, so changing the number of trees also moves the flowers or leaves drawn after them.
Canvas Paint(const Landscape& scene, unsigned seed)
{
    Canvas canvas(W, H);
    float horizon = scene.horizon * H;
    canvas.Fill(
        [&](float x, float y, float)
        {
            // The exponent holds the top colour a little longer: halfway to the horizon the mix is
            // 0.41 rather than 0.5. Below the horizon the clamp leaves the bottom colour.
            Rgba sky = Mix(Hex(scene.skyTop), Hex(scene.skyBottom),
                           std::pow(std::clamp(y / horizon, 0.0f, 1.0f), 1.3f));
            // Soft clouds: broad noise, brightened only where it is high.
            float n = stb_perlin_fbm_noise3(x * 0.0018f, y * 0.005f, seed * 0.37f, 2.0f, 0.5f, 4);
            // Noise up to 0.12 gives clear sky, and the second factor thins the clouds out towards
            // the horizon. A noise of 0.32 at the very top gives 0.44, which mixes in about 15
            // percent white.
            float cloud =
                std::clamp((n - 0.12f) * 2.2f, 0.0f, 1.0f) * std::clamp(1.0f - y / horizon, 0.0f, 1.0f);
            sky = Mix(sky, Hex(0xFFFFFF), 0.35f * cloud);
            float glow = std::hypot(x - scene.glowX * W, y - scene.glowY * H);
            // Fades without a hard edge: one glowRadius away, a strength of 0.55 is down to about
            // 0.2.
            float g = scene.glowStrength * std::exp(-glow / scene.glowRadius);
            sky = Mix(sky, Hex(scene.glow), g);
            return sky;
        });
    // The sun or moon's disc.
    canvas.Draw([&](float x, float y)
                { return Sdf::Circle(x, y, scene.glowX * W, scene.glowY * H, scene.glowRadius * 0.35f); },
                WithAlpha(Mix(Hex(scene.glow), Hex(0xFFFFFF), 0.5f), 0.85f));
    std::mt19937 random(seed);
    // Stars come before the hills so that the hills cover any that fall behind them. Bigger stars
    // are also more opaque, from 0.64 at radius 1.2 to 0.88 at 3.2.
    if (scene.extra == Landscape::Night)
    {
        std::uniform_real_distribution<float> sx(0, W), sy(0, horizon * 0.8f), sr(1.2f, 3.2f);
        for (int i = 0; i < 160; ++i)
        {
            float x = sx(random), y = sy(random), r = sr(random);
            canvas.Draw([=](float px, float py) { return Sdf::Circle(px, py, x, y, r); },
                        Rgba{1, 1, 0.92f, 0.5f + r * 0.12f}, static_cast<int>(x - 5), static_cast<int>(y - 5),
                        static_cast<int>(x + 6), static_cast<int>(y + 6));
        }
    }
    for (std::size_t i = 0; i < scene.hills.size(); ++i)
    {
        const Hill& hill = scene.hills[i];
        // Negative for every point below the ridge, so the hill fills down to the bottom edge and
        // later hills paint over its lower part. Adding i to the seed gives each hill its own
        // outline. The box starts 1.4 amplitudes above the base, which leaves room over a ridge
        // that rises by about one.
        canvas.Draw([&](float x, float y) { return Ridge(hill, x, seed + static_cast<unsigned>(i)) - y; },
                    [&](float x, float y, float)
                    {
                        float ridge = Ridge(hill, x, seed + static_cast<unsigned>(i));
                        // Shades from the local ridge down, not from a fixed height, so the light
                        // rim follows the outline. The added 1 keeps the divisor from being zero
                        // if a ridge sits at H.
                        float t = std::clamp((y - ridge) / (H - ridge + 1), 0.0f, 1.0f);
                        Rgba c = Mix(Hex(hill.top), Hex(hill.bottom), t);
                        float texture =
                            stb_perlin_noise3(x * 0.01f, y * 0.02f, static_cast<float>(i), 0, 0, 0);
                        return Mix(c, Hex(hill.bottom), 0.12f * (texture + 0.5f));
                    },
                    0, static_cast<int>(hill.base - hill.amplitude * 1.4f), W, H);
        for (const TreeRow& row : scene.trees)
        {
            // Picks the rows that belong to this hill. Drawing them now lets the next hill cover
            // their feet, so a row whose y matches no base within a pixel is not drawn at all.
            if (std::fabs(row.y - hill.base) > 1.0f) continue;
            std::uniform_real_distribution<float> size(0.8f, 1.15f), shift(-0.3f, 0.3f);
            for (int k = 0; k < row.count; ++k)
            {
                // Each tree has its own slot and strays by at most 0.3 of it. With four trees the
                // slots are 270 wide, so the first trunk stands between 54 and 216 and neighbours
                // keep at least 108 apart.
                float x = (k + 0.5f + shift(random)) * W / row.count;
                // Six pixels below the ridge, so that the trunk is rooted in the hill even where
                // the ground slopes.
                float ground = Ridge(hill, x, seed + static_cast<unsigned>(i)) + 6;
                DrawTree(canvas, random, row, x, ground, row.size * size(random));
            }
        }
    }
    if (scene.extra == Landscape::Flowers)
    {
        std::uniform_real_distribution<float> fx(0, W), fy(H * 0.78f, H * 1.0f);
        const unsigned petals[] = {0xFFFFFF, 0xFFE27A, 0xF7A8C4, 0xC9B6F2};
        for (int i = 0; i < 140; ++i)
        {
            // Flowers grow with nearness: radius 3 at the top of their band, 8 at the bottom edge.
            float x = fx(random), y = fy(random), r = 3.0f + 5.0f * (y - H * 0.78f) / (H * 0.22f);
            Rgba c = WithAlpha(Hex(petals[i % 4]), 0.75f);
            canvas.Draw([=](float px, float py) { return Sdf::Circle(px, py, x, y, r); }, c,
                        static_cast<int>(x - r - 2), static_cast<int>(y - r - 2), static_cast<int>(x + r + 2),
                        static_cast<int>(y + r + 2));
        }
    }
    if (scene.extra == Landscape::Leaves)
    {
        std::uniform_real_distribution<float> lx(0, W), ly(0, H), angle(0, 6.28f);
        const unsigned colours[] = {0xE8893A, 0xD2602E, 0xF2B33D, 0xB8542A};
        for (int i = 0; i < 60; ++i)
        {
            // Leaves fall over the whole picture, sky included, in half-lengths of 9, 12 and 15.
            // With its round caps a leaf reaches 1.45 r from its centre, inside the box of 2 r.
            float x = lx(random), y = ly(random), a = angle(random), r = 9 + (i % 3) * 3.0f;
            float ux = std::cos(a) * r, uy = std::sin(a) * r;
            Rgba c = WithAlpha(Hex(colours[i % 4]), 0.7f);
            canvas.Draw([=](float px, float py)
                        { return Sdf::Capsule(px, py, x - ux, y - uy, x + ux, y + uy, r * 0.45f); },
                        c, static_cast<int>(x - 2 * r), static_cast<int>(y - 2 * r),
                        static_cast<int>(x + 2 * r), static_cast<int>(y + 2 * r));
        }
    }
    if (scene.extra == Landscape::Wheat)
    {
        std::uniform_real_distribution<float> jitter(-6, 6);
        // Rows go from far to near, so the nearer stalks overlap those behind them.
        for (float y = H * 0.74f; y < H; y += 26)
        {
            // Drives the perspective: from the far row to the bottom edge, spacing grows from 18
            // to 40 and height from 30 to 70, while the stalks get thicker and darker.
            float depth = (y - H * 0.74f) / (H * 0.26f);
            float spacing = 18 + 22 * depth;
            for (float x = -10; x < W + 10; x += spacing)
            {
                float bx = x + jitter(random), tall = 30 + 40 * depth;
                Rgba c = WithAlpha(Mix(Hex(0xF5D27E), Hex(0xC98B3A), depth), 0.55f);
                canvas.Draw([=](float px, float py)
                            { return Sdf::Capsule(px, py, bx, y, bx + 6, y - tall, 1.5f + 2 * depth); },
                            c, static_cast<int>(bx - 10), static_cast<int>(y - tall - 10),
                            static_cast<int>(bx + 16), static_cast<int>(y + 4));
            }
        }
    }
    return canvas;
}

// Uses fixed pixel positions fitted to this canvas size, so a change of W or H would pull the
// furniture apart. The seed affects just the wood grain and the hill outside the window.
Canvas Kitchen(unsigned seed)
{
    Canvas canvas(W, H);
    const float tableTop = H * 0.7f;
    canvas.Fill(
        [&](float x, float y, float)
        {
            if (y < tableTop)
            {
                Rgba wall = Mix(Hex(0xF7E9D0), Hex(0xEBCDA2), y / tableTop);
                float plank = std::fmod(x, 120.0f);
                // Peaks at 1 on a seam between two planks and falls to 0.37 at 1.5 pixels from it.
                // Taking the nearer of the two seams makes the line even on both sides.
                float line = std::exp(-std::min(plank, 120.0f - plank) / 1.5f);
                float grain = stb_perlin_noise3(x * 0.01f, y * 0.002f, seed * 0.1f, 0, 0, 0);
                return Mix(Mix(wall, Hex(0xC9A26E), 0.35f * line), Hex(0xD8B27F), 0.08f * (grain + 0.5f));
            }
            // A gingham tablecloth, soft red on cream.
            float u = std::fmod(x, 90.0f) < 45.0f ? 1.0f : 0.0f,
                  v = std::fmod(y - tableTop, 90.0f) < 45.0f ? 1.0f : 0.0f;
            // Two crossing stripes give 1, a single stripe 0.5 and none 0, which makes the three
            // tones of the cloth.
            float check = (u + v) * 0.5f;
            Rgba cloth = Mix(Hex(0xFFF6EA), Hex(0xE9A293), check * 0.8f);
            return Mix(cloth, Hex(0xC97A6A), 0.18f * (y - tableTop) / (H - tableTop));
        });
    // The cloth's edge and a shadow under it.
    canvas.Draw([&](float, float y) { return std::fabs(y - tableTop - 4) - 6; },
                WithAlpha(Hex(0x9C5A44), 0.35f));
    // A window with morning light.
    auto window = [](float x, float y) { return Sdf::RoundedBox(x, y, 540, 430, 270, 230, 40); };
    // Subtracting 22 widens the window shape by that much on every side. The glass painted over it
    // next leaves the rim as a white frame.
    canvas.Draw([&](float x, float y) { return window(x, y) - 22; }, Hex(0xFFFFFF));
    // The glass spans y 200 to 660, so the gradient runs from 0 to 1 exactly across it.
    canvas.Draw(window,
                [](float, float y, float) { return Mix(Hex(0xBFE3F5), Hex(0xF4F0D6), (y - 200) / 460.0f); });
    canvas.Draw([](float x, float y) { return Sdf::Circle(x, y, 700, 330, 60); },
                WithAlpha(Hex(0xFFF3C2), 0.9f));
    Hill far{0xA9D39A, 0x8EC27F, 560, 30, 1.3f, 0.5f};
    // The intersection cuts the hill off at the glass; without it the hill would cover the wall.
    canvas.Draw([&](float x, float y) { return Sdf::Intersect(Ridge(far, x, seed) - y, window(x, y)); },
                [](float, float, float) { return Hex(0x9CCB8B); });
    // The crossbars come after sun and hill so that the view stays behind them.
    canvas.Draw(
        [](float x, float y)
        {
            return Sdf::Union(Sdf::RoundedBox(x, y, 540, 430, 9, 230, 4),
                              Sdf::RoundedBox(x, y, 540, 430, 270, 9, 4));
        },
        Hex(0xFFFFFF));
    // A shelf with jars.
    canvas.Draw([](float x, float y) { return Sdf::RoundedBox(x, y, 540, 800, 380, 14, 6); }, Hex(0xB07A45));
    const unsigned jars[] = {0xF2B33D, 0xE0664A, 0x8CC56A, 0xC9B6F2, 0xF7E3A1};
    for (int i = 0; i < 5; ++i)
    {
        // Every jar stands at y = 786, the shelf's top edge, whatever its height, because its
        // centre is h above that. For h = 78 the centre is at 708, the top at 630 and the lid's
        // centre at 624.
        float cx = 230 + i * 155.0f, h = 60 + (i % 3) * 18.0f;
        Rgba c = WithAlpha(Hex(jars[i]), 0.8f);
        canvas.Draw([=](float x, float y) { return Sdf::RoundedBox(x, y, cx, 786 - h, 44, h, 16); }, c);
        canvas.Draw([=](float x, float y) { return Sdf::RoundedBox(x, y, cx, 786 - 2 * h - 6, 36, 10, 4); },
                    Hex(0xEFE6DA));
    }
    return canvas;
}

// Calms a background so that the board reads clearly over it: a light wash and a gentle vignette.
void Soften(Canvas& canvas, float wash)
{
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
        {
            Rgba& p = canvas.At(x, y);
            float dx = (x - W / 2.0f) / W, dy = (y - H * 0.45f) / H;
            // Darkens with the distance from a point slightly above the middle, by 28 percent at
            // most. The bottom corners reach that limit, leaving a factor of 0.72.
            float vignette = 1.0f - 0.28f * std::clamp((dx * dx + dy * dy) * 2.2f, 0.0f, 1.0f);
            // The wash pulls towards white before the vignette darkens: with a wash of 0.12 a
            // value of 0.5 becomes 0.56 at the centre.
            p.r = (p.r + (1 - p.r) * wash) * vignette;
            p.g = (p.g + (1 - p.g) * wash) * vignette;
            p.b = (p.b + (1 - p.b) * wash) * vignette;
            p.a = 1;
        }
}

} // namespace

// Paints, softens and saves the scenes one at a time. The scene's name becomes the file name, so
// renaming a row renames its picture.
void DrawBackgrounds(SpriteContext& context)
{
    const std::vector<Landscape> scenes = {
        {"orchard_morning",
         0xBFE2F4,
         0xFBEFD3,
         0.42f,
         0xFFE7A8,
         0.78f,
         0.14f,
         260,
         0.55f,
         {{0xB8D9A5, 0xA5CC91, 760, 50, 1.2f, 0.4f},
          {0x9FCB85, 0x86B86D, 1000, 60, 0.9f, 2.0f},
          {0x8CC070, 0x6FA656, 1420, 50, 0.7f, 1.0f}},
         {{0x8FC46F, 0x5E9A48, 0x7A5A3A, 1000, 7, 70, 0xE0503C},
          {0x7DB65E, 0x4E8A3A, 0x6B4A2E, 1420, 4, 120, 0xE0503C}},
         Landscape::None},
        {"meadow_noon",
         0x9ED4F0,
         0xE4F5DE,
         0.45f,
         0xFFF5C8,
         0.25f,
         0.1f,
         240,
         0.5f,
         {{0xB5DDA0, 0x9ED08A, 840, 60, 1.0f, 1.2f},
          {0x98CD7C, 0x7DBB62, 1150, 70, 0.6f, 0.1f},
          {0x87C46B, 0x68AD50, 1500, 40, 0.9f, 2.4f}},
         {{0x9ACB78, 0x6AA653, 0x7A5A3A, 840, 5, 55, 0}},
         Landscape::Flowers},
        {"harvest_field",
         0xF6DDAA,
         0xFCEFD4,
         0.42f,
         0xFFD58A,
         0.7f,
         0.2f,
         300,
         0.6f,
         {{0xE9C98A, 0xDDB574, 780, 40, 1.1f, 0.9f},
          {0xE3B96E, 0xD4A258, 1050, 55, 0.8f, 2.2f},
          {0xEDC574, 0xD9A64E, 1420, 35, 0.6f, 0.3f}},
         {{0xA8B860, 0x7E9142, 0x7A5A3A, 780, 6, 48, 0}},
         Landscape::Wheat},
        {"autumn_grove",
         0xF6DCB8,
         0xFBE9D2,
         0.42f,
         0xFFD9A0,
         0.3f,
         0.16f,
         260,
         0.5f,
         {{0xE2B886, 0xD6A272, 800, 45, 1.0f, 0.2f},
          {0xD9A06A, 0xC98A55, 1080, 60, 0.8f, 1.4f},
          {0xCB8D55, 0xB57640, 1460, 45, 0.7f, 2.8f}},
         {{0xEBA04C, 0xC8692F, 0x6E4A30, 1080, 6, 80, 0}, {0xE0853B, 0xB5552A, 0x5E3E28, 1460, 4, 125, 0}},
         Landscape::Leaves},
        {"evening_orchard",
         0x3F4D7E,
         0xF2B187,
         0.45f,
         0xFFF0D0,
         0.72f,
         0.16f,
         150,
         0.45f,
         {{0x7A6A8E, 0x6C5D80, 820, 50, 1.1f, 0.7f},
          {0x5F5678, 0x524A6A, 1080, 60, 0.8f, 2.5f},
          {0x4E4866, 0x423D58, 1450, 45, 0.6f, 1.5f}},
         {{0x4A5A5E, 0x3A474C, 0x3A3034, 1080, 6, 75, 0xE9885A},
          {0x3F4C52, 0x30393F, 0x2E262A, 1450, 4, 120, 0xE9885A}},
         Landscape::Night},
    };
    // Seeds follow the table's order, 1 to 5, and the kitchen takes 6. Inserting or moving a scene
    // therefore changes the look of those after it; appending one changes only the kitchen.
    unsigned seed = 1;
    for (const auto& scene : scenes)
    {
        Canvas canvas = Paint(scene, seed++);
        // The night scene gets a weaker wash, since more white would grey its dark colours.
        Soften(canvas, scene.extra == Landscape::Night ? 0.04f : 0.12f);
        context.Save(canvas, std::string("backgrounds/") + scene.name + ".jpg", true);
    }
    Canvas kitchen = Kitchen(seed);
    Soften(kitchen, 0.1f);
    context.Save(kitchen, "backgrounds/farm_kitchen.jpg", true);
}

} // namespace Orchardine::Tools
