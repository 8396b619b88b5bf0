#pragma once

#include "platform/render/IRenderBackend.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Orchardine::Platform
{

// The OpenGL ES 2.0 batcher: one draw call per batch (a run of one texture in drawing order), the
// whole pass uploaded as one vertex stream. Textures are uploaded on first use and again when they
// change, premultiplied, and released once their Texture is gone; a texture that can make its pixels
// again keeps no CPU copy once uploaded and leaves the GPU after UNUSED_FRAMES_KEPT frames undrawn. Needs a
// current GL ES 2.0 (or WebGL) context for its whole life; Create reports when the context cannot run it.
class GlesRenderBackend final : public IRenderBackend
{
public:
    // Builds the shaders and buffers in the current context; nullptr and a message on failure.
    static std::unique_ptr<GlesRenderBackend> Create(std::string& error);
    ~GlesRenderBackend() override;

    static constexpr long UNUSED_FRAMES_KEPT = 600;

    const char* Name() const override { return "gles2"; }
    void BeginFrame(glm::ivec2 size, Color clearColor) override;
    void DrawPass(const std::vector<QuadCommand>& quads, const std::vector<RenderBatch>& batches,
                  const glm::mat4& viewProjection) override;
    void EndFrame() override;
    bool ReadPixels(std::vector<std::uint8_t>& rgba, glm::ivec2& size, std::string& error) override;

    // The GL driver's own description ("OpenGL ES 3.2 Mesa ... llvmpipe ...").
    const std::string& DriverDescription() const { return driver; }
    size_t UploadedTextureCount() const { return textures.size(); }
    // The largest texture side the driver takes; larger textures draw plain white (logged once each).
    int MaxTextureSize() const { return maxTextureSize; }

private:
    struct Vertex
    {
        float x, y;
        float u, v;
        std::uint32_t color; // premultiplied RGBA8
    };
    struct Uploaded
    {
        unsigned handle = 0;
        unsigned version = 0;
        int width = 0;
        int height = 0;
        long lastUsed = 0; // the frame that last drew it
    };

    GlesRenderBackend() = default;
    bool Init(std::string& error);
    unsigned Resolve(std::uint32_t textureId);
    void ReleaseDeadTextures();

    unsigned program = 0;
    int positionAttribute = -1;
    int uvAttribute = -1;
    int colorAttribute = -1;
    int matrixUniform = -1;
    int samplerUniform = -1;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    unsigned whiteTexture = 0;
    size_t vertexCapacity = 0; // vertices the buffer holds
    std::vector<Vertex> vertices;
    std::unordered_map<std::uint32_t, Uploaded> textures;
    std::vector<std::uint8_t> uploadScratch;
    glm::ivec2 frameSize{0, 0};
    int maxTextureSize = 2048;
    long frames = 0;
    std::string driver;
};

} // namespace Orchardine::Platform
