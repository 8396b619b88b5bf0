#pragma once

#include "platform/render/IRenderBackend.h"
#include "platform/render/RenderQueue.h"

#include <memory>

namespace Orchardine::Platform
{

class Engine;

// Draws a frame in two passes through one backend: the world (every active renderer, seen by the
// main camera and cleared to its background colour), then the screen-space pass of the interface
// canvases (ScreenPass) in screen pixels. Attached to an engine it draws at the engine's drawing
// step of every frame. Queues and batch lists keep their storage between frames.
class RenderSystem
{
public:
    explicit RenderSystem(std::unique_ptr<IRenderBackend> backend);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // Draws at `engine`'s drawing step from now on (until Detach or destruction).
    void Attach(Engine& engine);
    void Detach();

    // Builds, sorts, batches and draws one frame now, at the Screen's size.
    void RenderFrame();

    IRenderBackend& Backend() { return *backend; }
    const FrameStats& LastFrame() const { return backend->LastFrame(); }
    // This frame's queues, sorted once RenderFrame has run (drawn grouped by texture where the
    // picture allows, see BatchBuilder::Group).
    const RenderQueue& WorldQueue() const { return world; }
    const RenderQueue& ScreenQueue() const { return screen; }

private:
    std::unique_ptr<IRenderBackend> backend;
    RenderQueue world;
    RenderQueue screen;
    std::vector<QuadCommand> groupedWorld; // the passes in the order they are drawn (BatchBuilder::Group)
    std::vector<QuadCommand> grouped;
    BatchBuilder::GroupScratch groupScratch;
    std::vector<RenderBatch> worldBatches;
    std::vector<RenderBatch> screenBatches;
    Engine* engine = nullptr;
    int subscription = 0;
};

} // namespace Orchardine::Platform
