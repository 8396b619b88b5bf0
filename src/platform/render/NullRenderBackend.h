#pragma once

#include "platform/render/IRenderBackend.h"

#include <span>

namespace Orchardine::Platform
{

// A backend without a GPU: counts the quads and the draw calls the GL batcher would make, and keeps
// a view of every pass of the last frame (its quads in drawing order, its batches and matrix) in
// the caller's storage, without copying it: the views hold until the caller's next frame. For
// tests and headless runs.
class NullRenderBackend final : public IRenderBackend
{
public:
    struct Pass
    {
        std::span<const QuadCommand> quads;
        std::span<const RenderBatch> batches;
        glm::mat4 viewProjection{1.0f};
    };

    const char* Name() const override { return "null"; }
    void BeginFrame(glm::ivec2 size, Color clearColor) override;
    void DrawPass(const std::vector<QuadCommand>& quads, const std::vector<RenderBatch>& batches,
                  const glm::mat4& viewProjection) override;
    void EndFrame() override;
    bool ReadPixels(std::vector<std::uint8_t>& rgba, glm::ivec2& size, std::string& error) override;

    // The passes of the last completed frame (world first, then screen).
    std::span<const Pass> Passes() const { return {passes.data(), passCount}; }
    size_t PassCount() const { return passCount; }
    glm::ivec2 FrameSize() const { return frameSize; }
    Color ClearColor() const { return clearColor; }
    long FrameCount() const { return frames; }

private:
    std::vector<Pass> passes; // grows once; `passCount` of them are in use
    size_t passCount = 0;
    glm::ivec2 frameSize{0, 0};
    Color clearColor;
    long frames = 0;
};

} // namespace Orchardine::Platform
