/*
 * Turns a picture's settings into textured quads for a UIMesh. Populate asks DrawingRect for the
 * area, then adds one quad, up to nine for kept borders, or a cut-down shape for a partial fill.
 * Positions and texture coordinates come from the same 0..1 fractions of the rectangle, except in
 * sliced pictures, whose borders are measured in sprite pixels. Nothing is cached between calls,
 * so changed settings show the next time Populate runs. Without a sprite the texture id is 0 and
 * the fractions serve as coordinates unchanged.
 */
#include "platform/ui/Image.h"

#include "platform/ui/RectTransform.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Orchardine::Platform
{

namespace
{
glm::vec2 OriginDirection(Image::FillOrigin origin)
{
    switch (origin)
    {
    case Image::FillOrigin::Bottom:
        return {0.0f, -1.0f};
    case Image::FillOrigin::Right:
        return {1.0f, 0.0f};
    case Image::FillOrigin::Top:
        return {0.0f, 1.0f};
    case Image::FillOrigin::Left:
        return {-1.0f, 0.0f};
    }
    return {0.0f, -1.0f};
}

// The point where the ray from the centre of the square [-1, 1]² at `degrees` from `start` meets
// its edge.
glm::vec2 SquareEdge(glm::vec2 start, float degrees, bool clockwise)
{
    float a = degrees * std::numbers::pi_v<float> / 180.0f * (clockwise ? -1.0f : 1.0f);
    float c = std::cos(a), s = std::sin(a);
    glm::vec2 dir(start.x * c - start.y * s, start.x * s + start.y * c);
    // Dividing by the larger component pushes the unit direction out to the square's edge. 30
    // degrees clockwise from the bottom gives (-0.5, -0.87), which becomes (-0.58, -1), a point on
    // the bottom edge left of its middle.
    return dir / std::max(std::abs(dir.x), std::abs(dir.y));
}
} // namespace

std::uint32_t Image::TextureId() const
{
    return sprite ? sprite->TextureId() : 0;
}

glm::vec2 Image::UvAt(glm::vec2 fraction) const
{
    return sprite ? sprite->Uv(fraction) : fraction;
}

void Image::SetNativeSize()
{
    if (!sprite) return;
    GetRectTransform().SetSizeDelta({PreferredWidth(), PreferredHeight()});
}

float Image::PreferredWidth() const
{
    // 64 pixels at a multiplier of 2 give 32 units. Without a sprite the answer is 0, which still
    // counts as a stated wish, unlike a negative value.
    return sprite ? sprite->PixelSize().x / pixelsPerUnitMultiplier : 0.0f;
}

float Image::PreferredHeight() const
{
    return sprite ? sprite->PixelSize().y / pixelsPerUnitMultiplier : 0.0f;
}

UIRect Image::DrawingRect() const
{
    UIRect rect = GetRectTransform().Rect();
    // Sliced pictures fill the whole rectangle because their borders absorb the change of shape.
    // The size checks come before the division by the height below.
    if (!preserveAspect || !sprite || type == Type::Sliced || rect.width <= 0 || rect.height <= 0)
        return rect;
    float spriteAspect = sprite->Aspect();
    float rectAspect = rect.width / rect.height;
    glm::vec2 pivot = GetRectTransform().Pivot();
    if (spriteAspect > rectAspect)
    {
        float height = rect.width / spriteAspect;
        // The pivot decides where the spare room goes. A 2:1 sprite in a 100 by 100 rectangle
        // becomes 50 high, and with a pivot of 0.5 it moves up by 25.
        rect.y += (rect.height - height) * pivot.y;
        rect.height = height;
    }
    else
    {
        float width = rect.height * spriteAspect;
        rect.x += (rect.width - width) * pivot.x;
        rect.width = width;
    }
    return rect;
}

void Image::Populate(UIMesh& mesh, float /*pixelScale*/) const
{
    UIRect rect = DrawingRect();
    if (rect.width == 0 || rect.height == 0) return;
    switch (type)
    {
    case Type::Simple:
        mesh.AddRect(rect.Min(), rect.Max(), UvAt({0, 0}), UvAt({1, 1}), color, TextureId());
        break;
    case Type::Sliced:
        // A sprite without borders has nothing to keep, so it takes the single quad below.
        if (sprite && sprite->Border() != glm::vec4(0.0f))
            PopulateSliced(mesh, rect);
        else
            mesh.AddRect(rect.Min(), rect.Max(), UvAt({0, 0}), UvAt({1, 1}), color, TextureId());
        break;
    case Type::Filled:
        if (fillAmount <= 0.0f) return;
        if (fillMethod == FillMethod::Radial360)
            PopulateRadial(mesh, rect);
        else
            PopulateFilled(mesh, rect);
        break;
    }
}

void Image::PopulateSliced(UIMesh& mesh, const UIRect& rect) const
{
    glm::vec2 pixels = sprite->PixelSize();
    glm::vec4 border = sprite->Border(); // left, bottom, right, top in sprite pixels
    glm::vec2 low(border.x, border.y), high(border.z, border.w);
    // Texture fractions are taken from the unscaled pixels: the multiplier changes how large a
    // border is drawn, not which part of the sprite it shows.
    glm::vec2 uvLow = low / pixels, uvHigh = high / pixels;
    low /= pixelsPerUnitMultiplier;
    high /= pixelsPerUnitMultiplier;
    // Borders wider than the rectangle shrink together.
    for (int axis = 0; axis < 2; ++axis)
    {
        float total = low[axis] + high[axis];
        float size = axis == 0 ? rect.width : rect.height;
        if (total > size && total > 0)
        {
            // Both sides lose the same share. Borders of 30 and 10 on a width of 20 become 15 and
            // 5, so they meet without overlapping. The texture fractions stay, so the whole border
            // is squeezed.
            low[axis] *= size / total;
            high[axis] *= size / total;
        }
    }
    float xs[4] = {rect.x, rect.x + low.x, rect.XMax() - high.x, rect.XMax()};
    float ys[4] = {rect.y, rect.y + low.y, rect.YMax() - high.y, rect.YMax()};
    float us[4] = {0.0f, uvLow.x, 1.0f - uvHigh.x, 1.0f};
    float vs[4] = {0.0f, uvLow.y, 1.0f - uvHigh.y, 1.0f};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
        {
            if (!fillCenter && row == 1 && column == 1) continue;
            // Cells without area are skipped: a side without a border, or the middle once shrunken
            // borders have met.
            if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row]) continue;
            mesh.AddRect({xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}, UvAt({us[column], vs[row]}),
                         UvAt({us[column + 1], vs[row + 1]}), color, TextureId());
        }
}

void Image::PopulateFilled(UIMesh& mesh, const UIRect& rect) const
{
    // The quad and its texture coordinates are cut by the same fractions, so the picture is
    // uncovered rather than squeezed. An origin that does not belong to the fill's axis counts as
    // Left or Bottom.
    glm::vec2 from(0.0f), to(1.0f);
    if (fillMethod == FillMethod::Horizontal)
    {
        if (fillOrigin == FillOrigin::Right)
            from.x = 1.0f - fillAmount;
        else
            to.x = fillAmount;
    }
    else
    {
        if (fillOrigin == FillOrigin::Top)
            from.y = 1.0f - fillAmount;
        else
            to.y = fillAmount;
    }
    mesh.AddRect(rect.PointAt(from), rect.PointAt(to), UvAt(from), UvAt(to), color, TextureId());
}

void Image::PopulateRadial(UIMesh& mesh, const UIRect& rect) const
{
    // The fill is built in quarter turns from the origin, each reaching from the middle of one
    // edge past a corner to the middle of the next. An amount of 0.3 ends at 108 degrees: one full
    // quarter, then a piece from 90 to 108.
    glm::vec2 start = OriginDirection(fillOrigin);
    float end = fillAmount * 360.0f;
    auto emit = [&](glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d)
    {
        // Corners of the square [-1, 1]² become fractions of the rectangle.
        glm::vec2 square[4] = {a, b, c, d};
        UIQuad quad;
        quad.texture = TextureId();
        quad.color = color;
        for (int i = 0; i < 4; ++i)
        {
            // Working on a square and stretching afterwards means that angles follow the
            // rectangle's shape: 45 degrees always points at a corner, even in a wide picture.
            glm::vec2 fraction = (square[i] + 1.0f) * 0.5f;
            quad.positions[i] = rect.PointAt(fraction);
            quad.uvs[i] = UvAt(fraction);
        }
        mesh.quads.push_back(quad);
    };
    const glm::vec2 center(0.0f);
    for (int quadrant = 0; quadrant < 4; ++quadrant)
    {
        float begin = 90.0f * float(quadrant);
        if (end <= begin) break;
        float stop = std::min(end, begin + 90.0f);
        // Edge middles and corners have coordinates of exactly -1, 0 or 1. Rounding removes the
        // sine and cosine error, so neighbouring quarters share identical points and leave no
        // seam.
        glm::vec2 edgeStart = glm::round(SquareEdge(start, begin, fillClockwise));
        glm::vec2 corner = glm::round(SquareEdge(start, begin + 45.0f, fillClockwise));
        glm::vec2 edgeEnd = SquareEdge(start, stop, fillClockwise);
        // Only a complete quarter ends on such a point. Rounding a partial end would make the fill
        // jump.
        if (stop >= begin + 90.0f) edgeEnd = glm::round(edgeEnd);
        // Counter-clockwise corner order whichever way the fill turns.
        if (stop <= begin + 45.0f)
        {
            // Up to 45 degrees the piece has not passed the corner and is a triangle, written as a
            // quad with its last point repeated.
            if (fillClockwise)
                emit(center, edgeEnd, edgeStart, edgeStart);
            else
                emit(center, edgeStart, edgeEnd, edgeEnd);
        }
        else if (fillClockwise)
            emit(center, edgeEnd, corner, edgeStart);
        else
            emit(center, edgeStart, corner, edgeEnd);
    }
}

} // namespace Orchardine::Platform
