#include "platform/render/BatchBuilder.h"

namespace Orchardine::Platform
{

void BatchBuilder::Build(const std::vector<QuadCommand>& sorted, std::vector<RenderBatch>& out,
                         std::uint32_t maxQuads)
{
    out.clear();
    if (maxQuads == 0) maxQuads = MAX_QUADS;
    for (std::uint32_t i = 0; i < sorted.size(); ++i)
    {
        if (out.empty() || out.back().texture != sorted[i].texture || out.back().count >= maxQuads)
            out.push_back({sorted[i].texture, i, 0});
        ++out.back().count;
    }
}

} // namespace Orchardine::Platform
