#include "platform/render/RenderQueue.h"

#include <algorithm>

namespace Orchardine::Platform
{

namespace
{
// Signed to unsigned with the order kept.
std::uint64_t Biased(int value)
{
    return static_cast<std::uint32_t>(value) ^ 0x80000000u;
}
} // namespace

void RenderQueue::Sort()
{
    // Small keys are sorted instead of the quads, which are then moved once.
    auto before = [](const SortKey& a, const SortKey& b)
    { return a.key != b.key ? a.key < b.key : a.sequence < b.sequence; };
    keys.resize(quads.size());
    bool sorted = true;
    for (std::uint32_t i = 0; i < quads.size(); ++i)
    {
        keys[i] = {(Biased(quads[i].layer) << 32) | Biased(quads[i].order), quads[i].sequence, i};
        if (i > 0 && before(keys[i], keys[i - 1])) sorted = false;
    }
    if (sorted) return;
    std::sort(keys.begin(), keys.end(), before);
    reordered.resize(quads.size());
    for (size_t i = 0; i < keys.size(); ++i)
        reordered[i] = quads[keys[i].index];
    quads.swap(reordered);
}

bool RenderQueue::IsSorted() const
{
    return std::is_sorted(quads.begin(), quads.end(), QuadCommand::DrawsBefore);
}

} // namespace Orchardine::Platform
