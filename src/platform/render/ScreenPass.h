#pragma once

#include "platform/render/RenderQueue.h"

#include <glm/vec2.hpp>

#include <functional>

namespace Orchardine::Platform
{

// The screen-space pass, drawn over the world every frame. Producers (the interface canvases) add
// their quads to one queue in screen pixels ((0, 0) at the bottom left, y upward); the queue is
// sorted by `layer` (the canvas sorting order), then `order` (hierarchy order), then submission,
// and drawn with the same batcher as the world. A producer unsubscribes before it goes away.
class ScreenPass
{
public:
    using Producer = std::function<void(RenderQueue& queue, glm::vec2 screenSize)>;

    // Returns an id for RemoveProducer. Producers run in the order they were added.
    static int AddProducer(Producer producer);
    static void RemoveProducer(int id);
    static size_t ProducerCount();
    // Runs every producer into `queue` (the renderer calls it once a frame).
    static void Produce(RenderQueue& queue, glm::vec2 screenSize);
};

} // namespace Orchardine::Platform
