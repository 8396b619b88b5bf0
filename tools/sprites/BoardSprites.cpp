/*
 * Paints the tile plate, the dock slot and the dock panel, each on a canvas of its own, and hands
 * the finished pictures to context.Save. Shapes are signed distances in pixels, so an inset is
 * just a smaller box. Later draws cover earlier ones, which fixes the order within each block.
 */
#include "SpriteBook.h"

#include <stb_perlin.h>

#include <cmath>

namespace Orchardine::Tools
{

void DrawBoard(SpriteContext& context)
{
    {
        Canvas plate(Plate::SIZE, Plate::SIZE);
        Shapes::RaisedBlock(plate, Plate::CX, Plate::CY, Plate::HALF, Plate::HALF, Plate::RADIUS,
                            Plate::DEPTH, Hex(0xFFFBF2), Hex(0xF2E3C4), Hex(0xCFB184), 0.35f);
        context.Save(plate, "board/tile_plate.png");
    }
    {
        Canvas slot(160, 160);
        const float cx = 80, cy = 80, half = 72, r = 26;
        // A hollow: dark at the top edge, where the rim overhangs it.
        slot.Draw([=](float x, float y) { return Sdf::RoundedBox(x, y, cx, cy, half, half, r); },
                  [=](float, float y, float d)
                  {
                      // edge is 1 at the rim and about 0.37 ten pixels in. With topness 1 at the
                      // top and 0 at the bottom, alpha is about 0.47 at the top rim and 0.22 at
                      // the bottom one.
                      float edge = std::exp(d / 10.0f);
                      float topness = 1.0f - (y - (cy - half)) / (2 * half);
                      return Rgba{0.30f, 0.19f, 0.09f, 0.22f + 0.25f * edge * topness};
                  });
        // The band is 4 wide around an outline 2 pixels in, so its outer side falls on the slot's
        // own edge.
        slot.Draw([=](float x, float y)
                  { return Sdf::Ring(Sdf::RoundedBox(x, y, cx, cy, half - 2, half - 2, r - 2), 4.0f); },
                  WithAlpha(Hex(0xFFF2D2), 0.9f));
        context.Save(slot, "board/dock_slot.png");
    }
    {
        const int w = 1040, h = 220;
        Canvas panel(w, h);
        const float cx = w / 2.0f, cy = 104, hw = 508, hh = 94, r = 48;
        Canvas body(w, h);
        // The same box 8 pixels lower goes first and shows as a dark lip below the face.
        body.Draw([=](float x, float y) { return Sdf::RoundedBox(x, y, cx, cy + 8, hw, hh, r); },
                  Hex(0x6E4424));
        body.Draw([=](float x, float y) { return Sdf::RoundedBox(x, y, cx, cy, hw, hh, r); },
                  [=](float x, float y, float)
                  {
                      Rgba base = Mix(Hex(0xB98552), Hex(0x8F5D35), (y - (cy - hh)) / (2 * hh));
                      // Wood grain: stretched noise bent into long wavy lines.
                      float n = stb_perlin_noise3(x * 0.004f, y * 0.05f, 0.5f, 0, 0, 0);
                      // The sine repeats about every 14 pixels down, and the noise shifts its
                      // phase along x. Squaring grain below narrows the dark lines.
                      float grain = 0.5f + 0.5f * std::sin(y * 0.45f + n * 9.0f);
                      return Mix(base, Hex(0x6F4526), 0.18f * grain * grain);
                  });
        body.Draw([=](float x, float y)
                  { return Sdf::Ring(Sdf::RoundedBox(x, y, cx, cy, hw - 4, hh - 4, r - 4), 4.0f); },
                  [=](float, float y, float) {
                      return Rgba{1, 0.95f, 0.85f, 0.45f * std::max(0.0f, 1.0f - (y - 10) / 120.0f)};
                  });
        // The shadow comes from the finished body, lip included, and goes down before it.
        panel.Blit(body.Shadow(10, Rgba{0.1f, 0.06f, 0.02f, 0.4f}, 0, 8), 0, 0);
        panel.Blit(body, 0, 0);
        context.Save(panel, "board/dock_panel.png");
    }
}

} // namespace Orchardine::Tools
