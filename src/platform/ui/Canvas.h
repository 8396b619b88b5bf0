#pragma once

#include "platform/core/Component.h"
#include "platform/core/WeakRef.h"
#include "platform/ui/UIRect.h"

#include <glm/vec2.hpp>

#include <vector>

namespace Orchardine::Platform
{

class CanvasScaler;
class RectTransform;

// A screen-space interface layer. A root canvas (no canvas above it) covers the whole screen: its
// rectangle is the screen size in canvas units (pixels ÷ scale factor) and its world space is
// screen pixels. Canvases draw in ascending sorting order, over the world; a nested canvas draws
// with its parent unless it overrides the sorting. Switching a canvas off hides its subtree and
// takes it out of the ray casts.
class Canvas : public Component
{
public:
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int value) { sortingOrder = value; }
    // A nested canvas with its own sorting order; root canvases always have one.
    bool OverrideSorting() const { return overrideSorting; }
    void SetOverrideSorting(bool value) { overrideSorting = value; }

    bool IsRootCanvas() const;
    Canvas* RootCanvas();
    const Canvas* RootCanvas() const;
    // The canvas whose sorting order this one draws with: itself when root or overriding.
    const Canvas* SortingCanvas() const;

    // Screen pixels per canvas unit, from the root's canvas scaler (or SetScaleFactor without one).
    float ScaleFactor() const;
    void SetScaleFactor(float value) { scaleFactor = value > 0 ? value : 1.0f; }
    CanvasScaler* Scaler() const { return scaler.Get(); }
    // The canvas's size in canvas units (for a root canvas, the screen ÷ the scale factor).
    glm::vec2 CanvasSize() const;
    // The part of the screen the canvas covers, in pixels.
    UIRect PixelRect() const;
    RectTransform& GetRectTransform() const;

    // Lays out and places every canvas now, as drawing does every frame (layout groups, size
    // fitters, then every rectangle after a resize).
    static void ForceUpdateCanvases();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    int sortingOrder = 0;
    bool overrideSorting = false;
    float scaleFactor = 1.0f;

private:
    friend class CanvasScaler;
    WeakRef<CanvasScaler> scaler;
    WeakRef<RectTransform> rectTransform;
};

} // namespace Orchardine::Platform
