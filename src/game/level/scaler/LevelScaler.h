#pragma once

#include "game/level/board/LayerSizes.h"
#include "game/level/scaler/Offset.h"
#include "platform/core/Component.h"
#include "platform/core/WeakRef.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Orchardine
{

namespace Platform
{
class Camera;
}

struct ElementPosition;

// Fits the board to the screen: the play field from the camera's view and the authored margins
// (once, at Init), the dock's slot size (once), and for every level the size of one tile and of
// each layer, from which it places board cells. Lives on the level controller's node; the tile,
// layer and slot sizes are static so the board, the dock and the power-ups read them directly.
class LevelScaler : public Platform::Component
{
public:
    // Authored: the margins of the play field.
    Offset levelFieldOffset;
    // Authored references, set before Init: the camera (the main camera when none is set) and the
    // tile shape from the game's tuning data (`GameData.tileSize`, `GameData.maxTileSize`).
    Platform::WeakRef<Platform::Camera> camera;
    glm::vec2 tileShape{1.0f, 1.0f};
    float maxTileSize = 1.5f;

    static constexpr float MIN_SLOT_SIZE = 0.4f;
    static constexpr float MAX_SLOT_SIZE = 1.8f;

    // Computes the play field from the camera and the slot size from the field.
    void Init();
    // Computes the tile and layer sizes for the level now loaded (its layer sizes and count).
    void Recalculate(const LayerSizes& layerSizes, int layerCount);

    glm::vec2 LevelFieldCenter() const { return levelFieldCenter; }
    glm::vec2 LevelFieldSize() const { return levelFieldSize; }

    static glm::vec2 TileSize() { return tileSize; }
    static glm::vec2 OddLevelSize() { return oddLevelSize; }
    static glm::vec2 EvenLevelSize() { return evenLevelSize; }
    static glm::vec2 SlotSize() { return slotSize; }

    // The cell's point in the space of the layers' parent node (z = the layer index), for the
    // level last recalculated.
    static glm::vec3 GetPosition(const ElementPosition& elementPosition);

    // The field (centre, size) inside a view of `viewHeight` × `viewHeight · aspect` world units
    // centred on the origin, with the margins taken off.
    struct Field
    {
        glm::vec2 center{0.0f};
        glm::vec2 size{0.0f};
    };
    static Field CalculateField(float viewHeight, float aspect, const Offset& offset);
    // Shrinks the smaller side of `size` to the tile's aspect; a square shape changes nothing.
    static glm::vec2 ApplyTileAspect(glm::vec2 size, glm::vec2 tileShape);
    // An eighth of the field width, aspect-corrected and clamped to [MIN_SLOT_SIZE, MAX_SLOT_SIZE].
    static glm::vec2 CalculateSlotSize(float fieldWidth, glm::vec2 tileShape);
    // The largest tile that fits `cells` into the field, clamped to [0, maxTileSize], aspect-corrected.
    static glm::vec2 CalculateTileSize(glm::vec2 fieldSize, glm::ivec2 cells, float maxTileSize,
                                       glm::vec2 tileShape);

private:
    glm::vec2 levelFieldCenter{0.0f};
    glm::vec2 levelFieldSize{0.0f};

    static inline glm::vec2 tileSize{0.0f};
    static inline glm::vec2 oddLevelSize{0.0f};
    static inline glm::vec2 evenLevelSize{0.0f};
    static inline glm::vec2 slotSize{0.0f};
    static inline int layerCount = 0;
};

} // namespace Orchardine
