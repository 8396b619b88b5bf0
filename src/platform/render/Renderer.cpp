#include "platform/render/Renderer.h"

namespace Orchardine::Platform
{

Renderer::Renderer() : registryIndex(all.size())
{
    all.push_back(this);
}

Renderer::~Renderer()
{
    // Keep creation order for the rest: shift the later ones down (destruction is rare next to drawing).
    all.erase(all.begin() + static_cast<std::ptrdiff_t>(registryIndex));
    for (size_t i = registryIndex; i < all.size(); ++i)
        all[i]->registryIndex = i;
}

void Renderer::SubmitAll(RenderQueue& queue)
{
    // A renderer made during a Submit joins next frame; `all` may grow meanwhile.
    for (size_t i = 0, count = all.size(); i < count && i < all.size(); ++i)
        if (all[i]->IsActiveAndEnabled()) all[i]->Submit(queue);
}

} // namespace Orchardine::Platform
