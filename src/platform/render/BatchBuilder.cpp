/*
 * Turns a sorted list of quads into few draw calls. Group reorders the quads so that those sharing
 * a texture lie together where overlaps allow it, and Build cuts a list into runs of one texture.
 * Batches refer to quads by index, so Build must run on the list that will be drawn, after any
 * grouping.
 */
#include "platform/render/BatchBuilder.h"

#include <glm/common.hpp>

#include <utility>

namespace Orchardine::Platform
{

void BatchBuilder::Build(const std::vector<QuadCommand>& sorted, std::vector<RenderBatch>& out,
                         std::uint32_t maxQuads)
{
    out.clear();
    if (maxQuads == 0) maxQuads = MAX_QUADS;
    for (std::uint32_t i = 0; i < sorted.size(); ++i)
    {
        // Textures 1, 1, 2, 1 give three batches, starting at 0, 2 and 3.
        if (out.empty() || out.back().texture != sorted[i].texture || out.back().count >= maxQuads)
            out.push_back({sorted[i].texture, i, 0});
        ++out.back().count;
    }
}

void BatchBuilder::Group(const std::vector<QuadCommand>& sorted, std::vector<QuadCommand>& out,
                         GroupScratch& scratch)
{
    // How many groups back a quad may look for one of its texture.
    constexpr size_t LOOK_BACK = 64;
    auto& groups = scratch.groups;
    auto& groupOf = scratch.groupOf;
    groups.clear();
    groupOf.resize(sorted.size());
    for (size_t q = 0; q < sorted.size(); ++q)
    {
        const QuadCommand& quad = sorted[q];
        glm::vec2 min = quad.positions[0], max = quad.positions[0];
        for (const glm::vec2& p : quad.positions)
        {
            min = glm::min(min, p);
            max = glm::max(max, p);
        }
        // One past the last group stands for "none found", which opens a new group below.
        size_t target = groups.size();
        for (size_t g = groups.size(), looked = 0; g-- > 0 && looked < LOOK_BACK; ++looked)
        {
            const auto& group = groups[g];
            // Tested before the overlap: a quad may join a group it overlaps, because it is still
            // drawn after that group's earlier quads.
            if (group.texture == quad.texture)
            {
                target = g;
                break;
            }
            // Strict comparisons let quads that merely share an edge pass each other.
            if (min.x < group.max.x && group.min.x < max.x && min.y < group.max.y && group.min.y < max.y)
                break; // drawn under `quad`: it may not move before this group
        }
        if (target == groups.size())
            groups.push_back({quad.texture, min, max, 0});
        else
        {
            // The joint box may cover gaps between its quads; that can only block a move, never
            // allow a wrong one.
            groups[target].min = glm::min(groups[target].min, min);
            groups[target].max = glm::max(groups[target].max, max);
        }
        ++groups[target].count;
        groupOf[q] = static_cast<std::uint32_t>(target);
    }
    // Each group's quads together, groups in order, quads in their order within a group.
    std::uint32_t first = 0;
    // Turns counts into start positions: 3, 2, 4 become 0, 3, 5.
    for (auto& group : groups)
        first += std::exchange(group.count, first);
    out.resize(sorted.size());
    // `count` now serves as the group's next free slot. `out` must be a different vector from
    // `sorted`, or quads would be overwritten before they are read.
    for (size_t q = 0; q < sorted.size(); ++q)
        out[groups[groupOf[q]].count++] = sorted[q];
}

} // namespace Orchardine::Platform
