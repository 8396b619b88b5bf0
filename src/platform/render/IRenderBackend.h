#pragma once

#include "platform/core/Color.h"
#include "platform/render/BatchBuilder.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Orchardine::Platform
{

// What one frame cost the backend.
struct FrameStats
{
    int drawCalls = 0;
    int quads = 0;
    int passes = 0;
};

// Draws sorted, batched passes. A frame is BeginFrame, any number of DrawPass calls (drawn in that
// order, each over the previous), then EndFrame. The GL batcher draws; the null backend records.
class IRenderBackend
{
public:
    virtual ~IRenderBackend() = default;

    virtual const char* Name() const = 0;
    // Starts a frame of `size` pixels cleared to `clearColor`.
    virtual void BeginFrame(glm::ivec2 size, Color clearColor) = 0;
    // Draws `quads` (in drawing order) through `viewProjection`, one draw call per batch.
    virtual void DrawPass(const std::vector<QuadCommand>& quads, const std::vector<RenderBatch>& batches,
                          const glm::mat4& viewProjection) = 0;
    virtual void EndFrame() = 0;
    // The pixels of the frame just drawn, RGBA8 with rows from the top; false when the backend
    // has no pixels (the null backend) or cannot read them, with the reason in `error`.
    virtual bool ReadPixels(std::vector<std::uint8_t>& rgba, glm::ivec2& size, std::string& error) = 0;

    const FrameStats& LastFrame() const { return lastFrame; }

protected:
    FrameStats current;
    FrameStats lastFrame;
};

} // namespace Orchardine::Platform
