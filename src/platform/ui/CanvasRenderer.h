#pragma once

#include "platform/render/RenderQueue.h"

#include <glm/vec2.hpp>

#include <vector>

namespace Orchardine::Platform
{

class Canvas;
class GameObject;
class Graphic;

// A graphic under the pointer; `depth` is its place in the drawing order (higher is on top).
struct RaycastHit
{
    Graphic* graphic = nullptr;
    GameObject* gameObject = nullptr;
    int depth = 0;
};

// Draws and ray casts every enabled canvas. Drawing order: canvases by sorting order (ties in the
// order they were found: root canvases as they were enabled, nested ones after their parent), and
// inside a canvas the hierarchy, depth first, parents before children. The canvases hand their
// quads to the screen pass in screen pixels, with `layer` the sorting order and `order` the
// drawing order; the renderer draws them over the world.
class CanvasRenderer
{
public:
    static void Register(Canvas* canvas);
    static void Unregister(Canvas* canvas);
    // Enabled canvases, in the order they were enabled.
    static const std::vector<Canvas*>& Canvases();

    // Runs the layout groups and size fitters of every root canvas, then places every rectangle.
    static void UpdateLayouts();
    // Lays out, then adds the quads of every canvas to `queue`.
    static void Fill(RenderQueue& queue);
    // Lays out, then finds the graphics under a screen point that take the pointer, topmost first:
    // active and enabled, `raycastTarget` set, inside any clipping mask, not under a transparency
    // group that lets the pointer through, on a canvas with an enabled GraphicRaycaster.
    static const std::vector<RaycastHit>& Raycast(glm::vec2 screenPoint);
    // The enabled graphics of every canvas in drawing order (invisible ones included).
    static std::vector<Graphic*> GraphicsInDrawingOrder();
};

} // namespace Orchardine::Platform
