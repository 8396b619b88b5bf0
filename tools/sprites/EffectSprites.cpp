/*
 * Paints the crate, three stages of ice, the chain link, the unknown badge and the particles, and
 * saves each as a picture of its own. DrawEffects runs the painters in turn; they share only the
 * context, which takes the pictures and, from DrawUnknown, an error message. Crate and ice use
 * Face as a mask through Sdf::Intersect, which keeps strokes inside the tile. Within a painter
 * later draws cover earlier ones, so their order matters.
 */
#include "SpriteBook.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <numbers>
#include <random>

namespace Orchardine::Tools
{

namespace
{

float Face(float x, float y, float inset = 0)
{
    // The corner radius shrinks along with the box, so an inset outline stays parallel to the
    // tile's edge.
    return Sdf::RoundedBox(x, y, Plate::CX, Plate::CY, Plate::HALF - inset, Plate::HALF - inset,
                           Plate::RADIUS - inset);
}

void DrawCrate(SpriteContext& context)
{
    Canvas crate(Plate::SIZE, Plate::SIZE);
    Shapes::RaisedBlock(crate, Plate::CX, Plate::CY, Plate::HALF, Plate::HALF, Plate::RADIUS, Plate::DEPTH,
                        Hex(0xDDA866), Hex(0xC2864A), Hex(0x7A4A22), 0.35f);
    // Planks across the middle, with dark gaps.
    for (float y : {70.0f, 94.0f, 118.0f})
        crate.Draw([=](float px, float py)
                   { return Sdf::Intersect(Sdf::Capsule(px, py, 30, y, 170, y, 1.2f), Face(px, py, 14)); },
                   WithAlpha(Hex(0x6B3E1A), 0.55f));
    // The frame and the diagonal brace.
    auto frame = [](float x, float y) { return Sdf::Ring(Face(x, y, 11), 16.0f); };
    // A band 16 wide centred 11 pixels in covers the face from 3 to 19 pixels in. The thin dark
    // ring drawn next, at 19, marks its inner edge, and the brace outline is clipped at 19 for the
    // same reason. Change these numbers together.
    crate.Draw(frame,
               [](float, float y, float) { return Mix(Hex(0xB0723A), Hex(0x8E5A2B), (y - 8) / 180.0f); });
    crate.Draw([](float x, float y) { return Sdf::Ring(Face(x, y, 19), 1.5f); },
               WithAlpha(Hex(0x5E3514), 0.6f));
    // The brace is clipped at 12, not 19, so its ends lie on top of the frame; it has to be drawn
    // after it.
    crate.Draw([](float x, float y)
               { return Sdf::Intersect(Sdf::Capsule(x, y, 38, 150, 162, 38, 11), Face(x, y, 12)); },
               [](float, float y, float) { return Mix(Hex(0xC08045), Hex(0x9A6233), (y - 30) / 130.0f); });
    crate.Draw(
        [](float x, float y)
        { return Sdf::Intersect(Sdf::Ring(Sdf::Capsule(x, y, 38, 150, 162, 38, 11), 1.5f), Face(x, y, 19)); },
        WithAlpha(Hex(0x5E3514), 0.6f));
    // Nails at the corners of the frame.
    for (float nx : {35.0f, 165.0f})
        for (float ny : {29.0f, 159.0f})
            crate.Draw([=](float x, float y) { return Sdf::Circle(x, y, nx, ny, 4.5f); },
                       [=](float x, float y, float)
                       { return Mix(Hex(0xE0E0E0), Hex(0x6A6A6A), ((x - nx) + (y - ny) + 5) / 10.0f); });
    context.Save(crate, "effects/crate.png");
}

// One crack: a jagged line from (x, y) outward along `angle`.
void Crack(Canvas& canvas, std::mt19937& random, float x, float y, float angle, float length, float width)
{
    std::uniform_real_distribution<float> wobble(-0.45f, 0.45f);
    int steps = 4;
    for (int i = 0; i < steps; ++i)
    {
        // The wobble is added to the original angle, not to the last step's, so the crack zigzags
        // but keeps its heading. Each step takes one number from random, so adding a step or a
        // crack changes the shape of those drawn after it.
        float a = angle + wobble(random);
        float nx = x + std::cos(a) * length / steps, ny = y + std::sin(a) * length / steps;
        // The four steps narrow to 1, 0.82, 0.64 and 0.46 of the width.
        float w = width * (1.0f - 0.18f * i);
        // A blue copy one pixel lower goes first, so that it shows as a shaded side under the
        // white line.
        canvas.Draw(
            [=](float px, float py)
            { return Sdf::Intersect(Sdf::Capsule(px, py, x, y + 1, nx, ny + 1, w), Face(px, py, 4)); },
            WithAlpha(Hex(0x2F6E9A), 0.45f));
        canvas.Draw([=](float px, float py)
                    { return Sdf::Intersect(Sdf::Capsule(px, py, x, y, nx, ny, w * 0.8f), Face(px, py, 4)); },
                    Rgba{1, 1, 1, 0.95f});
        // The next step starts where this one ended, which keeps the line unbroken.
        x = nx;
        y = ny;
    }
}

void DrawIce(SpriteContext& context)
{
    for (int stage = 0; stage < 3; ++stage)
    {
        Canvas ice(Plate::SIZE, Plate::SIZE);
        // The body thins with each stage: 0.62, 0.52, then 0.42. Frost adds 0.3 at the edge and
        // about 0.11 at 14 pixels in, so the middle is the clearest part.
        float body = 0.62f - 0.1f * stage;
        ice.Draw([](float x, float y) { return Face(x, y); },
                 [=](float, float y, float d)
                 {
                     Rgba c = Mix(Hex(0xE4F8FF), Hex(0x9ED8F2), (y - 8) / 172.0f);
                     float frost = std::exp(d / 14.0f); // denser near the edge
                     return WithAlpha(c, body + 0.3f * frost);
                 });
        // Glints.
        ice.Draw([](float x, float y)
                 { return Sdf::Intersect(Sdf::Capsule(x, y, 40, 70, 78, 32, 7), Face(x, y, 6)); },
                 Rgba{1, 1, 1, 0.55f});
        ice.Draw([](float x, float y)
                 { return Sdf::Intersect(Sdf::Capsule(x, y, 52, 92, 104, 40, 3.5f), Face(x, y, 6)); },
                 Rgba{1, 1, 1, 0.4f});
        ice.Draw([](float x, float y)
                 { return Sdf::Intersect(Sdf::Capsule(x, y, 128, 158, 160, 126, 4), Face(x, y, 6)); },
                 Rgba{1, 1, 1, 0.35f});
        ice.Draw([](float x, float y) { return Sdf::Ring(Face(x, y, 2), 3.0f); }, Rgba{1, 1, 1, 0.9f});
        // A fixed seed per stage gives the same cracks on every run with the same standard
        // library. Stage 2 has its own seed, so its cracks are a new pattern and not those of
        // stage 1 extended.
        std::mt19937 random(40 + stage);
        if (stage >= 1)
        {
            const float origin[2] = {122, 72};
            int cracks = stage == 1 ? 5 : 9;
            for (int i = 0; i < cracks; ++i)
            {
                // Spreads the cracks evenly around the origin, 72 degrees apart for five and 40
                // for nine. The added 0.3 radians turns the whole star off the horizontal.
                float angle = static_cast<float>(2 * std::numbers::pi * i / cracks) + 0.3f;
                Crack(ice, random, origin[0], origin[1], angle, stage == 1 ? 58.0f : 82.0f,
                      stage == 1 ? 1.6f : 2.0f);
            }
        }
        if (stage == 2)
        {
            Crack(ice, random, 60, 140, -0.4f, 50, 1.6f);
            // Chipped-off pieces let the tile show through.
            for (auto [x, y, r] : {std::tuple{150.0f, 150.0f, 16.0f}, std::tuple{40.0f, 120.0f, 11.0f}})
            {
                // Draw can only lay paint over the picture, so the holes are cut by scaling the
                // stored pixels. This comes after the cracks in order to cut through them, and
                // before the white rim, whose inner half it would otherwise erase.
                for (int py = 0; py < Plate::SIZE; ++py)
                    for (int px = 0; px < Plate::SIZE; ++px)
                    {
                        float d = Sdf::Circle(px + 0.5f, py + 0.5f, x, y, r);
                        // 0 inside the circle and 1 from one pixel outside it, which leaves a soft
                        // edge. All four channels are scaled because At gives premultiplied
                        // values.
                        float keep = std::clamp(d, 0.0f, 1.0f);
                        Rgba& p = ice.At(px, py);
                        p = {p.r * keep, p.g * keep, p.b * keep, p.a * keep};
                    }
                ice.Draw(
                    [=](float px, float py)
                    { return Sdf::Intersect(Sdf::Ring(Sdf::Circle(px, py, x, y, r), 2.0f), Face(px, py)); },
                    Rgba{1, 1, 1, 0.85f});
            }
        }
        context.Save(ice, "effects/ice_" + std::to_string(stage) + ".png");
    }
}

void DrawLink(SpriteContext& context)
{
    const int w = 200, h = 80;
    Canvas chain(w, h);
    auto metal = [](float, float y, float) { return Mix(Hex(0xF4F7FA), Hex(0x7F8C99), (y - 14) / 52.0f); };
    for (int i = 0; i < 4; ++i)
    {
        // Centres fall at 34, 78, 122 and 166. Even links are open rings and odd ones are bars,
        // like a chain whose links are seen in turn from the front and from the side. Neighbours
        // overlap, and the later one lies on top.
        float cx = 34 + 44.0f * i, cy = 40;
        if (i % 2 == 0)
        {
            auto ring = [=](float x, float y)
            { return Sdf::Ring(Sdf::Capsule(x, y, cx - 14, cy, cx + 14, cy, 17), 8.0f); };
            // Taking 1.5 from a distance grows the shape by 1.5 pixels on every side, here the
            // hole's side too. Drawn first, it is left showing as a dark outline around the metal.
            chain.Draw([=](float x, float y) { return ring(x, y) - 1.5f; }, Hex(0x4A5561));
            chain.Draw(ring, metal);
        }
        else
        {
            auto bar = [=](float x, float y) { return Sdf::Capsule(x, y, cx - 24, cy, cx + 24, cy, 5.5f); };
            chain.Draw([=](float x, float y) { return bar(x, y) - 1.5f; }, Hex(0x4A5561));
            chain.Draw(bar, metal);
            chain.Draw([=](float x, float y)
                       { return Sdf::Capsule(x, y, cx - 18, cy - 2, cx + 18, cy - 2, 1.5f); },
                       Rgba{1, 1, 1, 0.7f});
        }
    }
    // The shadow needs the alpha of the whole chain, so the chain is finished on its own canvas
    // and both are then laid on a fresh one, shadow first.
    Canvas out(w, h);
    out.Blit(chain.Shadow(3, Rgba{0, 0, 0, 0.35f}, 0, 3), 0, 0);
    out.Blit(chain, 0, 0);
    context.Save(out, "effects/link.png");
}

void DrawUnknown(SpriteContext& context)
{
    const int size = 136;
    Canvas badge(size, size);
    const float c = size / 2.0f;
    badge.Draw([=](float x, float y) { return Sdf::RoundedBox(x, y, c, c, 58, 58, 24); },
               [](float, float y, float) { return Mix(Hex(0xA98BE3), Hex(0x6C4DB3), (y - 10) / 116.0f); });
    // The band lies 1.5 to 4.5 pixels inside the badge's edge and fades from 0.7 at y = 10 to
    // nothing at y = 120.
    badge.Draw([=](float x, float y) { return Sdf::Ring(Sdf::RoundedBox(x, y, c, c, 55, 55, 21), 3.0f); },
               [](float, float y, float) {
                   return Rgba{1, 1, 1, 0.7f * std::max(0.0f, 1.0f - (y - 10) / 110.0f)};
               });
    std::string error;
    // The glyph gets its own canvas so that its shadow comes from its shape alone and not from the
    // badge's.
    Canvas glyph(size, size);
    // A failure is recorded and drawing goes on, so the badge is saved even then. Whoever calls
    // this has to look at context.errors.
    if (!context.text.DrawGlyph(glyph, U'?', 104, c, c + 2, Rgba{1, 1, 1, 1}, error))
        context.errors.push_back(error);
    badge.Blit(glyph.Shadow(2, Rgba{0.2f, 0.1f, 0.35f, 0.5f}, 0, 3), 0, 0);
    badge.Blit(glyph, 0, 0);
    context.Save(badge, "effects/unknown.png");
}

void DrawParticles(SpriteContext& context)
{
    {
        Canvas glow(64, 64);
        glow.Draw([](float x, float y) { return Sdf::Circle(x, y, 32, 32, 31); },
                  [](float, float, float d)
                  {
                      // t is 1 at the centre and 0 at the rim. Squaring it gives 0.25 halfway out,
                      // so the glow falls off quickly and ends without a visible edge.
                      float t = std::clamp(-d / 31.0f, 0.0f, 1.0f);
                      return Rgba{1, 1, 1, t * t};
                  });
        context.Save(glow, "effects/particle_glow.png");
    }
    {
        Canvas spark(64, 64);
        auto star = [](float x, float y)
        {
            float dx = std::fabs(x - 32), dy = std::fabs(y - 32);
            // A four-pointed star: the union of two thin diamonds.
            float a = (dx + dy * 5) / 5.0f - 28.0f / 5.0f * 1.0f;
            float b = (dy + dx * 5) / 5.0f - 28.0f / 5.0f * 1.0f;
            // The smaller value joins the two shapes. Multiplying by 3 makes the value climb
            // faster than one per pixel, so the edge ramp in Draw shrinks to about a third of a
            // pixel and the thin points stay crisp.
            return std::min(a, b) * 3.0f;
        };
        spark.Draw(star,
                   [](float x, float y, float)
                   {
                       float r = std::hypot(x - 32, y - 32) / 30.0f;
                       // Solid up to 3 pixels from the centre, then fading to about 0.17 at the
                       // tips, 28 pixels out.
                       return Rgba{1, 1, 0.9f, std::clamp(1.1f - r, 0.0f, 1.0f)};
                   });
        spark.Draw([](float x, float y) { return Sdf::Circle(x, y, 32, 32, 6); }, Rgba{1, 1, 1, 1});
        context.Save(spark, "effects/particle_spark.png");
    }
    {
        Canvas wood(48, 24);
        wood.Draw(
            [](float x, float y) {
                return Shapes::Polygon(x, y, {3, 14, 12, 5, 45, 9, 40, 19, 8, 21});
            },
            [](float, float y, float) { return Mix(Hex(0xD9A467), Hex(0x93602F), y / 24.0f); });
        context.Save(wood, "effects/particle_wood.png");
    }
    {
        Canvas shard(40, 40);
        // WithAlpha goes around Mix because both end colours are opaque and the blend would come
        // out opaque too.
        shard.Draw(
            [](float x, float y) {
                return Shapes::Polygon(x, y, {20, 2, 36, 22, 22, 38, 6, 18});
            },
            [](float x, float, float)
            { return WithAlpha(Mix(Hex(0xFFFFFF), Hex(0x8FD3F0), x / 40.0f), 0.9f); });
        context.Save(shard, "effects/particle_ice.png");
    }
    {
        // The glow that lights up a dock slot when three alike combine there.
        Canvas highlight(200, 200);
        // This larger box only limits where the glow is painted; the glow itself is shaped by the
        // smaller box in the paint.
        highlight.Draw([](float x, float y) { return Sdf::RoundedBox(x, y, 100, 100, 96, 96, 36); },
                       [](float x, float y, float)
                       {
                           // Half size 72 and radius 26 match the slot in DrawBoard, so at the
                           // same scale and centre the brightest line falls on the slot's edge.
                           // Keep the two in step.
                           float d = Sdf::RoundedBox(x, y, 100, 100, 72, 72, 26);
                           // Both branches give 1 at d = 0, so no seam shows. Inside, the light
                           // sinks towards 0.35; outside, it is down to about 0.07 at 24 pixels,
                           // where the outer box cuts it off.
                           float t = d < 0 ? 0.35f + 0.65f * std::exp(d / 10.0f) : std::exp(-d / 9.0f);
                           return Rgba{1.0f, 0.95f, 0.55f, t};
                       });
        context.Save(highlight, "effects/slot_highlight.png");
    }
}

} // namespace

// The painters do not depend on one another, so their order only decides the order in which
// pictures are saved.
void DrawEffects(SpriteContext& context)
{
    DrawCrate(context);
    DrawIce(context);
    DrawLink(context);
    DrawUnknown(context);
    DrawParticles(context);
}

} // namespace Orchardine::Tools
