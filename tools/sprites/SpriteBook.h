#pragma once

#include "Canvas.h"
#include "FontRenderer.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Orchardine::Tools
{

// What every sprite group draws with and where it writes.
struct SpriteContext
{
    FontRenderer& emoji;
    FontRenderer& text;
    std::filesystem::path out; // assets/sprites
    bool check = false;        // compare with the pictures in `out` instead of writing them
    std::vector<std::string> errors;
    std::vector<std::filesystem::path> made; // every picture drawn, in `out`
    std::vector<std::string> stale;          // with `check`: each picture in `out` unlike what is drawn

    // Writes the picture, or with `check` compares it with the file there.
    void Save(const Canvas& canvas, const std::string& relativePath, bool opaque = false);
    // The pictures of `folder` that were not drawn: removed, or with `check` listed as stale.
    void Prune(const std::string& folder);
};

// Each writes one folder of assets/sprites.
void DrawTiles(SpriteContext& context);       // tiles/: one picture per tile kind
void DrawBoard(SpriteContext& context);       // board/: tile plate, dock slot, dock panel
void DrawEffects(SpriteContext& context);     // effects/: crate, ice stages, link, hidden, particles
void DrawInterface(SpriteContext& context);   // ui/: buttons, panels, icons
void DrawBackgrounds(SpriteContext& context); // backgrounds/: the board backgrounds
void DrawMap(SpriteContext& context);         // map/: the level map's chunk pictures and buttons

// The tile plate's face: the box every tile picture and tile overlay is laid out on.
namespace Plate
{
constexpr int SIZE = 200;
constexpr float CX = 100, CY = 94, HALF = 86, RADIUS = 30, DEPTH = 7;
} // namespace Plate

// Shared pieces.
namespace Shapes
{
// A convex polygon's signed distance (exact inside, a close bound outside); points in order.
float Polygon(float x, float y, const std::vector<float>& points);
// A raised rounded block: a darker side `depth` below, the face with a vertical gradient, a light
// rim and a soft shadow; the face's box is (cx, cy, halfWidth, halfHeight, radius).
void RaisedBlock(Canvas& canvas, float cx, float cy, float halfWidth, float halfHeight, float radius,
                 float depth, Rgba top, Rgba bottom, Rgba side, float shadowAlpha);
} // namespace Shapes

} // namespace Orchardine::Tools
