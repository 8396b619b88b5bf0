/*
 * Places a canvas within its hierarchy and derives its scale, size and sorting from that place.
 * The parent chain is walked on each query and not cached, so moving a canvas needs no update
 * here. Enabling and disabling enter it in and remove it from CanvasRenderer, which also does the
 * layout.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

namespace Orchardine::Platform
{

void Canvas::Awake()
{
    RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) rect = GetGameObject().AddComponent<RectTransform>();
    // The back pointer ties the rect to this canvas; GetRectTransform() sets it as well when it
    // has to find or add the rect itself.
    rect->ownCanvas = this;
    rectTransform = rect;
    if (!scaler) scaler = GetComponent<CanvasScaler>();
}

void Canvas::OnEnable()
{
    CanvasRenderer::Register(this);
}

void Canvas::OnDisable()
{
    CanvasRenderer::Unregister(this);
}

bool Canvas::IsRootCanvas() const
{
    for (const Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (t->GetGameObject().GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::RootCanvas()
{
    return const_cast<Canvas*>(static_cast<const Canvas*>(this)->RootCanvas());
}

const Canvas* Canvas::RootCanvas() const
{
    const Canvas* root = this;
    // Does not stop at the first hit: the last canvas found is the topmost one.
    for (const Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (const Canvas* canvas = t->GetGameObject().GetComponent<Canvas>()) root = canvas;
    return root;
}

const Canvas* Canvas::SortingCanvas() const
{
    if (overrideSorting) return this;
    for (const Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (const Canvas* canvas = t->GetGameObject().GetComponent<Canvas>())
            if (canvas->overrideSorting || canvas->IsRootCanvas()) return canvas;
    return this;
}

float Canvas::ScaleFactor() const
{
    const Canvas* root = RootCanvas();
    // The root's own call finds itself as root, so this goes one level deep. Scalers and factors
    // on nested canvases have no effect.
    if (root != this) return root->ScaleFactor();
    if (const CanvasScaler* own = scaler.Get()) return own->ScaleFactor();
    return scaleFactor;
}

glm::vec2 Canvas::CanvasSize() const
{
    // In canvas units: a 1920 x 1080 screen at factor 2 gives 960 x 540, while PixelRect() keeps
    // the full pixels.
    if (IsRootCanvas()) return Screen::Size() / ScaleFactor();
    return GetRectTransform().Size();
}

UIRect Canvas::PixelRect() const
{
    if (IsRootCanvas()) return {0.0f, 0.0f, float(Screen::Width()), float(Screen::Height())};
    return GetRectTransform().WorldBounds();
}

RectTransform& Canvas::GetRectTransform() const
{
    // Empty until Awake() has run, so earlier calls find or add the component below.
    if (RectTransform* rect = rectTransform.Get()) return *rect;
    RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) rect = GetGameObject().AddComponent<RectTransform>();
    rect->ownCanvas = const_cast<Canvas*>(this);
    return *rect;
}

void Canvas::ForceUpdateCanvases()
{
    CanvasRenderer::UpdateLayouts();
}

} // namespace Orchardine::Platform
