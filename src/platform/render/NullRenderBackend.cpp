/*
 * Records each pass as views and counts its cost: BeginFrame resets the counts, DrawPass fills
 * them and EndFrame publishes them as the last frame's.
 */
#include "platform/render/NullRenderBackend.h"

namespace Orchardine::Platform
{

void NullRenderBackend::BeginFrame(glm::ivec2 size, Color clear)
{
    frameSize = size;
    clearColor = clear;
    passCount = 0;
    current = {};
}

void NullRenderBackend::DrawPass(const std::vector<QuadCommand>& quads,
                                 const std::vector<RenderBatch>& batches, const glm::mat4& viewProjection)
{
    // Slots are reused between frames: after three passes, a frame of two rewrites slots 0 and 1,
    // and `passCount` hides the third.
    if (passCount == passes.size()) passes.emplace_back();
    Pass& pass = passes[passCount++];
    pass.quads = quads;
    pass.batches = batches;
    pass.viewProjection = viewProjection;
    current.drawCalls += static_cast<int>(batches.size());
    current.quads += static_cast<int>(quads.size());
    ++current.passes;
}

void NullRenderBackend::EndFrame()
{
    lastFrame = current;
    ++frames;
}

bool NullRenderBackend::ReadPixels(std::vector<std::uint8_t>&, glm::ivec2&, std::string& error)
{
    error = "the null renderer draws no pixels";
    return false;
}

} // namespace Orchardine::Platform
