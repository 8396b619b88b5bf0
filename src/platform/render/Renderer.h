#pragma once

#include "platform/core/Component.h"
#include "platform/render/RenderQueue.h"

#include <vector>

namespace Orchardine::Platform
{

// Base of every component that draws into the world pass (sprites, trails, particles). Each frame
// the render system asks every live renderer whose object is active and which is enabled to Submit
// its quads; `sortingLayer` and `sortingOrder` become the quads' sort keys.
class Renderer : public Component
{
public:
    ~Renderer() override;

    int SortingLayer() const { return sortingLayer; }
    void SetSortingLayer(int value) { sortingLayer = value; }
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int value) { sortingOrder = value; }

    // Adds this frame's quads to the world queue.
    virtual void Submit(RenderQueue& queue) = 0;

    // Every renderer alive, in creation order (the submission order of equal sort keys).
    static const std::vector<Renderer*>& All() { return all; }
    // Submits every active and enabled renderer into `queue`.
    static void SubmitAll(RenderQueue& queue);

protected:
    Renderer();

    int sortingLayer = 0;
    int sortingOrder = 0;

private:
    static inline std::vector<Renderer*> all;
    size_t registryIndex = 0;
};

} // namespace Orchardine::Platform
