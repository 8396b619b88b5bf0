/*
 * Turns a camera view and its margins into a play field, then into slot, tile and layer sizes and
 * cell positions. Init has to run before Recalculate, which divides the stored field, and
 * Recalculate before GetPosition, which reads the static sizes and layer count. Since those
 * results are static, the scaler that ran last sets them for every reader.
 */
#include "game/level/scaler/LevelScaler.h"

#include "game/level/data/ElementPosition.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <limits>

namespace Orchardine
{

void LevelScaler::Init()
{
    Platform::Camera* view = camera ? camera.Get() : Platform::Camera::Main();
    if (!view)
    {
        Platform::Log::Error("[LevelScaler]: No camera to fit the board to; the play field stays empty.");
        levelFieldCenter = glm::vec2(0.0f);
        levelFieldSize = glm::vec2(0.0f);
    }
    else
    {
        // The orthographic size is half the view's height, hence the doubling.
        Field field = CalculateField(2.0f * view->OrthographicSize(), view->Aspect(), levelFieldOffset);
        levelFieldCenter = field.center;
        levelFieldSize = field.size;
    }
    // Runs without a camera too: a field of width 0 still gives slots of MIN_SLOT_SIZE, while
    // tiles come out as 0.
    slotSize = CalculateSlotSize(levelFieldSize.x, tileShape);
}

void LevelScaler::Recalculate(const LayerSizes& layerSizes, int count)
{
    layerCount = count;
    // Both parities share one tile size, so the bigger layer decides it.
    glm::ivec2 bigger = layerSizes.isEvenLayerBigger ? layerSizes.even : layerSizes.odd;
    tileSize = CalculateTileSize(levelFieldSize, bigger, maxTileSize, tileShape);
    oddLevelSize = tileSize * glm::vec2(layerSizes.odd);
    evenLevelSize = tileSize * glm::vec2(layerSizes.even);
}

glm::vec3 LevelScaler::GetPosition(const ElementPosition& p)
{
    // Each layer is centred on its own size. With tiles 1 wide, a row of 4 has its centres at -1.5
    // to 1.5 and a row of 3 at -1 to 1, half a tile off.
    glm::vec2 layerSize = LayerSizes::Parity(p.layerId, layerCount) == 0 ? evenLevelSize : oddLevelSize;
    return {(float(p.x) + 0.5f) * tileSize.x - layerSize.x * 0.5f,
            (float(p.y) + 0.5f) * tileSize.y - layerSize.y * 0.5f, float(p.layerId)};
}

LevelScaler::Field LevelScaler::CalculateField(float viewHeight, float aspect, const Offset& offset)
{
    float viewWidth = viewHeight * aspect;
    // Unequal margins also move the centre: a width of 5 with left 0.1 and right 0 runs from -2 to
    // 2.5, so it is 4.5 wide around 0.25.
    float left = viewWidth * (offset.left - 0.5f);
    float right = viewWidth * (0.5f - offset.right);
    float bottom = viewHeight * (offset.bottom - 0.5f);
    float top = viewHeight * (0.5f - offset.top);
    return {{(left + right) * 0.5f, (bottom + top) * 0.5f}, {right - left, top - bottom}};
}

glm::vec2 LevelScaler::ApplyTileAspect(glm::vec2 size, glm::vec2 shape)
{
    float smaller = std::min(shape.x, shape.y);
    if (smaller <= 0.0f) return size; // a degenerate shape has no aspect to keep
    glm::vec2 normalised = shape / smaller;
    glm::vec2 difference = normalised - glm::vec2(1.0f);
    if (glm::dot(difference, difference) < 1e-10f) return size;
    if (shape.x <= shape.y)
        size.x *= shape.x / shape.y;
    else
        size.y *= shape.y / shape.x;
    return size;
}

glm::vec2 LevelScaler::CalculateSlotSize(float fieldWidth, glm::vec2 shape)
{
    float side = fieldWidth * 0.125f;
    glm::vec2 size = ApplyTileAspect({side, side}, shape);
    return glm::clamp(size, glm::vec2(MIN_SLOT_SIZE), glm::vec2(MAX_SLOT_SIZE));
}

glm::vec2 LevelScaler::CalculateTileSize(glm::vec2 fieldSize, glm::ivec2 cells, float maxSize,
                                         glm::vec2 shape)
{
    // A layer without cells puts no bound on its axis.
    constexpr float unbounded = std::numeric_limits<float>::max();
    float byWidth = cells.x > 0 ? fieldSize.x / float(cells.x) : unbounded;
    float byHeight = cells.y > 0 ? fieldSize.y / float(cells.y) : unbounded;
    // The inner max keeps the upper limit from falling below 0, which std::clamp requires. A 4.5
    // by 8 field with 6 by 8 cells gives min(0.75, 1) = 0.75.
    float side = std::clamp(std::min(byWidth, byHeight), 0.0f, std::max(maxSize, 0.0f));
    return ApplyTileAspect({side, side}, shape);
}

} // namespace Orchardine
