/*
 * Turns the registered canvases into one sorted list of graphics, which is then drawn, ray cast or
 * handed out. Those three entry points update the layouts first, then have a shared walker rebuild
 * the list depth first, passing alpha, clipping, scale and pointer flags down by value. As all
 * three visit the same list, what is drawn last is also hit first. The walker and its buffers are
 * static and reused, so one use must be over before the next build starts.
 */
#include "platform/ui/CanvasRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/render/ScreenPass.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ComponentKinds.h"
#include "platform/ui/DrawScale.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIRect.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat4x4.hpp>

#include <algorithm>
#include <numeric>

namespace Orchardine::Platform
{

namespace
{

// Handed down by value, so what one branch changes never reaches its siblings. `clip` means
// something only once `clipped` is set, and `adjust` is the identity until `scaled` is.
struct WalkState
{
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool raycastable = false;
    bool clipped = false;
    bool scaled = false;
    UIRect clip;
    glm::mat4 adjust{1.0f};
};

// The state is a copy taken after the groups, scales and mask of the graphic's own object were
// applied.
struct Item
{
    Graphic* graphic;
    WalkState state;
};

// A canvas that sorts on its own, with the graphics of its subtree except those under a nested
// canvas that overrides the sorting.
struct SortRoot
{
    Canvas* canvas = nullptr;
    WalkState state;
    std::vector<Item> items;
};

struct Vertex
{
    glm::vec2 position;
    glm::vec2 uv;
};

bool HasEnabledRaycaster(const GameObject& object)
{
    for (const auto& component : object.Components())
        if (component->Enabled() && (ComponentKinds::Of(*component) & ComponentKinds::GRAPHIC_RAYCASTER))
            return true;
    return false;
}

// The first canvas component of an object, or nullptr.
Canvas* CanvasOf(const GameObject& object)
{
    for (const auto& component : object.Components())
        if (ComponentKinds::Of(*component) & ComponentKinds::CANVAS)
            return static_cast<Canvas*>(component.get());
    return nullptr;
}

// Walks the canvases into sort roots; buffers are kept between frames.
class Walker
{
public:
    std::vector<Canvas*> canvases;
    std::vector<Canvas*> layoutCanvases;
    // The handle of the screen pass producer; 0 means that none is added.
    int producer = 0;

    void Build()
    {
        // Only the items are cleared: the entries stay, so their vectors keep the capacity of
        // earlier walks.
        for (size_t i = 0; i < rootCount; ++i)
            roots[i].items.clear();
        rootCount = 0;
        for (Canvas* canvas : canvases)
        {
            if (!canvas->IsRootCanvas()) continue;
            WalkState state;
            state.raycastable = HasEnabledRaycaster(canvas->GetGameObject());
            AddRoot(canvas, state);
        }
        // Nested canvases that sort themselves are appended while their parents are walked.
        for (size_t i = 0; i < rootCount; ++i)
        {
            // The walk can append to `roots` and move its elements, so `root` is read only to form
            // the arguments. The walk itself reaches its root by index.
            SortRoot& root = roots[i];
            Walk(root.canvas->GetGameObject(), root.state, i, root.canvas);
        }
        // Indices are sorted instead of the roots, which leaves the item lists in place. Sorting
        // orders 5, 0, 5 give the sequence 1, 0, 2: the sort is stable, so ties stay as found.
        order.resize(rootCount);
        std::iota(order.begin(), order.end(), size_t{0});
        std::stable_sort(order.begin(), order.end(),
                         [this](size_t a, size_t b)
                         { return roots[a].canvas->SortingOrder() < roots[b].canvas->SortingOrder(); });
    }

    // The depth runs on from one root to the next, so it compares graphics of different canvases
    // too.
    template <class F> void ForEachItem(F&& visit)
    {
        int depth = 0;
        for (size_t index : order)
        {
            SortRoot& root = roots[index];
            for (Item& item : root.items)
                visit(root, item, depth++);
        }
    }

    std::vector<RaycastHit> hits;
    UIMesh mesh;
    std::vector<Vertex> polygon, scratch;

private:
    // Takes over a leftover entry if there is one, else grows `roots`, which invalidates
    // references into it.
    void AddRoot(Canvas* canvas, const WalkState& state)
    {
        if (rootCount == roots.size()) roots.emplace_back();
        SortRoot& root = roots[rootCount++];
        root.canvas = canvas;
        root.state = state;
        root.items.clear();
    }

    void Walk(GameObject& object, WalkState state, size_t rootIndex, Canvas* rootCanvas)
    {
        // An inactive object ends the walk for everything below it.
        if (!object.ActiveInHierarchy()) return;
        // The walk of a root starts on the root's own object; without the second test an
        // overriding canvas would append itself again each time its turn came.
        if (Canvas* canvas = CanvasOf(object); canvas && canvas != rootCanvas)
        {
            if (!canvas->Enabled()) return;
            // Replaced, not combined: a nested canvas takes the pointer only with a raycaster of
            // its own, whatever its parent has.
            state.raycastable = HasEnabledRaycaster(object);
            if (canvas->OverrideSorting())
            {
                // The subtree is left to the loop in Build, starting from the state gathered so
                // far, so the alpha, clip and scale of the parents still apply. This object's own
                // components are not in it yet; its own walk applies them once.
                AddRoot(canvas, state);
                return;
            }
        }
        // One pass over the components for the state they set; graphics follow in a second one.
        const auto& components = object.Components();
        RectMask2D* mask = nullptr;
        bool hasGraphics = false;
        for (const auto& component : components)
        {
            if (!component->Enabled()) continue;
            unsigned kind = ComponentKinds::Of(*component);
            hasGraphics = hasGraphics || (kind & ComponentKinds::GRAPHIC);
            if (kind & ComponentKinds::CANVAS_GROUP)
            {
                auto* group = static_cast<CanvasGroup*>(component.get());
                float alpha = std::clamp(group->Alpha(), 0.0f, 1.0f);
                if (group->IgnoreParentGroups())
                {
                    // Drops what the groups above contributed, but not their clip or scale. Under
                    // a parent alpha of 0.5, a group of 0.5 gives 0.5 here and 0.25 in the other
                    // branch.
                    state.alpha = alpha;
                    state.blocksRaycasts = group->BlocksRaycasts();
                }
                else
                {
                    state.alpha *= alpha;
                    state.blocksRaycasts = state.blocksRaycasts && group->BlocksRaycasts();
                }
            }
            else if (kind & ComponentKinds::DRAW_SCALE)
            {
                // The interface is not derived from Component, so this needs a dynamic cast where
                // the other roles manage with a static one.
                auto* drawScale = dynamic_cast<IDrawScale*>(component.get());
                float scale = drawScale->DrawScale();
                // Leaving `scaled` unset spares the graphics below a matrix product.
                if (scale == 1.0f) continue;
                // Places the rectangle first, so that the position read as the pivot is current.
                if (RectTransform* rect = object.GetComponent<RectTransform>()) rect->Refresh();
                // The pivot goes through `adjust` because scales further up have already moved it
                // on screen. The new scale is multiplied from the left and so acts after them:
                // with the pivot at x 100 and a scale of 0.5, a point at x 140 lands on 120.
                glm::vec3 pivot = state.adjust * glm::vec4(object.GetTransform().Position(), 1.0f);
                glm::mat4 around = glm::translate(glm::mat4(1.0f), pivot) *
                                   glm::scale(glm::mat4(1.0f), {scale, scale, 1.0f}) *
                                   glm::translate(glm::mat4(1.0f), -pivot);
                state.adjust = around * state.adjust;
                state.scaled = true;
            }
            else if (!mask && (kind & ComponentKinds::RECT_MASK))
                mask = static_cast<RectMask2D*>(component.get());
        }
        if (mask)
        {
            RectTransform* rect = object.GetComponent<RectTransform>();
            UIRect bounds = rect ? rect->WorldBounds() : UIRect{};
            if (state.scaled)
            {
                // `adjust` holds only scales and moves, no rotation, so two opposite corners are
                // enough. The minimum and maximum put them back in order if a negative scale
                // swapped them.
                glm::vec2 a = state.adjust * glm::vec4(bounds.Min(), 0.0f, 1.0f);
                glm::vec2 b = state.adjust * glm::vec4(bounds.Max(), 0.0f, 1.0f);
                bounds = UIRect::MinMax(glm::min(a, b), glm::max(a, b));
            }
            // The first mask on the way down sets the clip as it stands; later ones can only
            // narrow it.
            state.clip = state.clipped ? state.clip.Intersection(bounds) : bounds;
            state.clipped = true;
        }
        // By now the whole state of the object is known, so its groups, scales and mask affect its
        // graphics wherever they stand in the component list.
        if (hasGraphics)
            for (const auto& component : components)
                if (component->Enabled() && (ComponentKinds::Of(*component) & ComponentKinds::GRAPHIC))
                    roots[rootIndex].items.push_back({static_cast<Graphic*>(component.get()), state});
        const std::vector<Transform*>& children = object.GetTransform().Children();
        for (size_t i = 0; i < children.size(); ++i)
            Walk(children[i]->GetGameObject(), state, rootIndex, rootCanvas);
    }

    // Only the first `rootCount` entries belong to the current build; the rest are kept for their
    // buffers.
    std::vector<SortRoot> roots;
    size_t rootCount = 0;
    std::vector<size_t> order;
};

// Places every rectangle of a subtree, parents first, so that plain transforms read current values.
void RefreshTree(GameObject& object)
{
    if (!object.ActiveInHierarchy()) return;
    if (RectTransform* rect = object.GetComponent<RectTransform>()) rect->Refresh();
    for (Transform* child : object.GetTransform().Children())
        RefreshTree(child->GetGameObject());
}

Walker& TheWalker()
{
    static Walker walker;
    return walker;
}

// Sutherland-Hodgman against one edge of the clip rectangle: keep points with
// sign * (coordinate - limit) >= 0.
void ClipEdge(const std::vector<Vertex>& in, std::vector<Vertex>& out, int axis, float limit, float sign)
{
    // `out` is emptied before `in` is read, so the two must be different vectors. An empty `in`
    // gives an empty `out`.
    out.clear();
    for (size_t i = 0; i < in.size(); ++i)
    {
        const Vertex& a = in[i];
        const Vertex& b = in[(i + 1) % in.size()];
        float da = sign * (a.position[axis] - limit);
        float db = sign * (b.position[axis] - limit);
        if (da >= 0) out.push_back(a);
        if ((da >= 0) != (db >= 0))
        {
            // The signs differ here, so the divisor cannot be zero. With limit 10 and sign 1, an
            // edge from x 4 to x 16 has da -6 and db 6, so t is 0.5 and the new point lies at x 10
            // with its uv halfway too.
            float t = da / (da - db);
            out.push_back({a.position + (b.position - a.position) * t, a.uv + (b.uv - a.uv) * t});
        }
    }
}

// Adds a quad unchanged when it lies wholly inside the clip, drops it when it is wholly outside,
// and otherwise cuts it. `quad` is a copy, which then serves as the template for the pieces: they
// keep its colour, texture, layer and order.
void AddClipped(RenderQueue& queue, QuadCommand quad, const UIRect& clip, Walker& walker)
{
    glm::vec2 min = quad.positions[0], max = quad.positions[0];
    for (const glm::vec2& p : quad.positions)
    {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    if (min.x >= clip.x && max.x <= clip.XMax() && min.y >= clip.y && max.y <= clip.YMax())
    {
        queue.Add(quad);
        return;
    }
    if (max.x <= clip.x || min.x >= clip.XMax() || max.y <= clip.y || min.y >= clip.YMax()) return;
    std::vector<Vertex>& polygon = walker.polygon;
    std::vector<Vertex>& scratch = walker.scratch;
    // A corner equal to the one before it is left out, so a quad whose last two corners coincide
    // enters as a triangle.
    polygon.clear();
    for (int i = 0; i < 4; ++i)
        if (polygon.empty() || polygon.back().position != quad.positions[i])
            polygon.push_back({quad.positions[i], quad.uvs[i]});
    // The two buffers swap roles at each edge; after four passes the result is back in `polygon`,
    // which the code below reads.
    ClipEdge(polygon, scratch, 0, clip.x, 1.0f);
    ClipEdge(scratch, polygon, 0, clip.XMax(), -1.0f);
    ClipEdge(polygon, scratch, 1, clip.y, 1.0f);
    ClipEdge(scratch, polygon, 1, clip.YMax(), -1.0f);
    if (polygon.size() < 3) return;
    // A fan of quads from the first corner; a last odd triangle repeats its corner.
    for (size_t i = 1; i + 1 < polygon.size(); i += 2)
    {
        // Five points give the quads 0-1-2-3 and 0-3-4-4.
        size_t c = std::min(i + 2, polygon.size() - 1);
        const Vertex* corners[4] = {&polygon[0], &polygon[i], &polygon[i + 1], &polygon[c]};
        for (int k = 0; k < 4; ++k)
        {
            quad.positions[k] = corners[k]->position;
            quad.uvs[k] = corners[k]->uv;
        }
        queue.Add(quad);
    }
}

} // namespace

// A canvas already in the list is left where it is, so it is never walked twice. The first one
// also adds the producer that fills the screen pass.
void CanvasRenderer::Register(Canvas* canvas)
{
    Walker& walker = TheWalker();
    if (std::find(walker.canvases.begin(), walker.canvases.end(), canvas) != walker.canvases.end()) return;
    walker.canvases.push_back(canvas);
    if (walker.producer == 0)
        walker.producer = ScreenPass::AddProducer([](RenderQueue& queue, glm::vec2) { Fill(queue); });
}

void CanvasRenderer::Unregister(Canvas* canvas)
{
    Walker& walker = TheWalker();
    std::erase(walker.canvases, canvas);
    // The producer goes with the last canvas; setting the handle to 0 lets the next Register add
    // it again.
    if (walker.canvases.empty() && walker.producer != 0)
    {
        ScreenPass::RemoveProducer(walker.producer);
        walker.producer = 0;
    }
}

const std::vector<Canvas*>& CanvasRenderer::Canvases()
{
    return TheWalker().canvases;
}

void CanvasRenderer::UpdateLayouts()
{
    // Sizes are settled first, because the placing below works from them.
    LayoutRebuilder::Rebuild();
    // Copied: placing rectangles may run code that enables or disables canvases.
    Walker& walker = TheWalker();
    walker.layoutCanvases = walker.canvases;
    // Nested canvases are reached from their root, so starting from them as well would place their
    // subtrees twice.
    for (Canvas* canvas : walker.layoutCanvases)
        if (canvas->IsRootCanvas()) RefreshTree(canvas->GetGameObject());
}

void CanvasRenderer::Fill(RenderQueue& queue)
{
    UpdateLayouts();
    Walker& walker = TheWalker();
    walker.Build();
    const Canvas* lastRoot = nullptr;
    float pixelScale = 1.0f;
    walker.ForEachItem(
        [&](SortRoot& root, Item& item, int depth)
        {
            // The items of a root come one after another, so the scale factor is asked for once
            // per root and not for each graphic.
            if (root.canvas != lastRoot)
            {
                lastRoot = root.canvas;
                pixelScale = root.canvas->ScaleFactor();
            }
            const WalkState& state = item.state;
            // A skipped graphic has still used up its depth, so the numbers agree with those of
            // Raycast.
            if (state.alpha <= 0.0f) return;
            Graphic& graphic = *item.graphic;
            walker.mesh.Clear();
            graphic.Populate(walker.mesh, pixelScale);
            if (walker.mesh.quads.empty()) return;
            glm::mat4 matrix = graphic.GetTransform().LocalToWorldMatrix();
            if (state.scaled) matrix = state.adjust * matrix;
            Color tint = graphic.Tint();
            for (const UIQuad& local : walker.mesh.quads)
            {
                QuadCommand quad;
                quad.color = local.color * tint;
                quad.color.a *= state.alpha;
                // A quad can be fully transparent by its own colour or tint even when the groups
                // above it are not.
                if (quad.color.a <= 0.0f) continue;
                quad.texture = local.texture;
                for (int i = 0; i < 4; ++i)
                {
                    quad.positions[i] = glm::vec2(matrix * glm::vec4(local.positions[i], 0.0f, 1.0f));
                    quad.uvs[i] = local.uvs[i];
                }
                quad.layer = root.canvas->SortingOrder();
                quad.order = depth;
                if (state.clipped)
                    AddClipped(queue, quad, state.clip, walker);
                else
                    queue.Add(quad);
            }
        });
}

const std::vector<RaycastHit>& CanvasRenderer::Raycast(glm::vec2 screenPoint)
{
    UpdateLayouts();
    Walker& walker = TheWalker();
    walker.Build();
    walker.hits.clear();
    walker.ForEachItem(
        [&](SortRoot&, Item& item, int depth)
        {
            const WalkState& state = item.state;
            Graphic& graphic = *item.graphic;
            if (!graphic.RaycastTarget() || !state.blocksRaycasts || !state.raycastable) return;
            if (state.clipped && !state.clip.Contains(screenPoint)) return;
            glm::vec2 local;
            // `adjust` is not passed to this test, so a control keeps its touch area while it is
            // drawn smaller; the clip above does include it.
            if (!graphic.GetRectTransform().ScreenPointToLocalPoint(screenPoint, local) ||
                !graphic.HitTest(local))
                return;
            walker.hits.push_back({&graphic, &graphic.GetGameObject(), depth});
        });
    // The visit runs from bottom to top, while callers expect the topmost hit at the front. The
    // returned list is overwritten by the next ray cast.
    std::reverse(walker.hits.begin(), walker.hits.end());
    return walker.hits;
}

std::vector<Graphic*> CanvasRenderer::GraphicsInDrawingOrder()
{
    UpdateLayouts();
    Walker& walker = TheWalker();
    walker.Build();
    std::vector<Graphic*> result;
    walker.ForEachItem([&](SortRoot&, Item& item, int) { result.push_back(item.graphic); });
    return result;
}

} // namespace Orchardine::Platform
