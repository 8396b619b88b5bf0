/*
 * Passes each producer call on to one shared event, whose subscription ids serve as the producer
 * ids.
 */
#include "platform/render/ScreenPass.h"

#include "platform/core/Event.h"

namespace Orchardine::Platform
{
namespace
{
Event<RenderQueue&, glm::vec2>& Producers()
{
    // Built on first use, so producers can be added even during static initialization of other
    // source files.
    static Event<RenderQueue&, glm::vec2> producers;
    return producers;
}
} // namespace

int ScreenPass::AddProducer(Producer producer)
{
    return Producers().Subscribe(std::move(producer));
}
void ScreenPass::RemoveProducer(int id)
{
    Producers().Unsubscribe(id);
}
size_t ScreenPass::ProducerCount()
{
    return Producers().Count();
}
void ScreenPass::Produce(RenderQueue& queue, glm::vec2 screenSize)
{
    Producers().Invoke(queue, screenSize);
}

} // namespace Orchardine::Platform
