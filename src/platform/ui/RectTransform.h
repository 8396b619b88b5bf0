#pragma once

#include "platform/core/Component.h"

#include <glm/vec2.hpp>

namespace Orchardine::Platform
{

// An interface rectangle: anchors (0..1 of the parent rectangle), pivot, anchored position and size
// delta, in canvas units.
class RectTransform : public Component
{
public:
    glm::vec2 AnchorMin() const { return anchorMin; }
    void SetAnchorMin(glm::vec2 value) { anchorMin = value; }
    glm::vec2 AnchorMax() const { return anchorMax; }
    void SetAnchorMax(glm::vec2 value) { anchorMax = value; }
    glm::vec2 Pivot() const { return pivot; }
    void SetPivot(glm::vec2 value) { pivot = value; }
    glm::vec2 AnchoredPosition() const { return anchoredPosition; }
    void SetAnchoredPosition(glm::vec2 value) { anchoredPosition = value; }
    glm::vec2 SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(glm::vec2 value) { sizeDelta = value; }

protected:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f, 0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};
};

} // namespace Orchardine::Platform
