#include "platform/render/RenderQueue.h"

#include <algorithm>

namespace Orchardine::Platform
{

void RenderQueue::Sort()
{
    // Sequences are unique, so the order is total and an unstable sort gives the same result.
    if (!IsSorted()) std::sort(quads.begin(), quads.end(), QuadCommand::DrawsBefore);
}

bool RenderQueue::IsSorted() const
{
    return std::is_sorted(quads.begin(), quads.end(), QuadCommand::DrawsBefore);
}

} // namespace Orchardine::Platform
