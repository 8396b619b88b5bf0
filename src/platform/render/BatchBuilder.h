#pragma once

#include "platform/render/RenderQueue.h"

#include <cstdint>
#include <vector>

namespace Orchardine::Platform
{

// A run of quads of one sorted pass that share a texture: one draw call.
struct RenderBatch
{
    std::uint32_t texture = 0;
    std::uint32_t first = 0; // index of the first quad in the sorted pass
    std::uint32_t count = 0;
};

// Splits a sorted pass into batches: a new batch starts wherever the texture changes or the batch
// holds `MAX_QUADS` quads (the most one draw call can index with 16-bit indices). Both backends
// use it, so the null backend counts the draw calls the GL backend makes.
class BatchBuilder
{
public:
    static constexpr std::uint32_t MAX_QUADS = 16384;

    static void Build(const std::vector<QuadCommand>& sorted, std::vector<RenderBatch>& out,
                      std::uint32_t maxQuads = MAX_QUADS);

    // Writes `sorted` into `out` in an order that draws the same pixels in fewer runs: a quad moves
    // back next to earlier quads of its texture when no quad it overlaps lies between them (only
    // overlapping quads' order shows in the picture), so that interface pictures and text draw in
    // a few calls instead of one per change of texture. `scratch` keeps its storage between calls.
    struct GroupScratch
    {
        struct Group
        {
            std::uint32_t texture;
            glm::vec2 min, max; // the bounds of its quads
            std::uint32_t count;
        };
        std::vector<Group> groups;
        std::vector<std::uint32_t> groupOf;
    };
    static void Group(const std::vector<QuadCommand>& sorted, std::vector<QuadCommand>& out,
                      GroupScratch& scratch);
};

} // namespace Orchardine::Platform
