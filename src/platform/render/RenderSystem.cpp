/*
 * Each pass is a chain in which every step reads the result of the one before: fill a queue, sort
 * it, group the sorted quads, cut them into batches, draw. Attach ties RenderFrame to the engine's
 * render event and Detach unties it, while RenderFrame itself needs no engine. Both passes share
 * one scratch object for grouping, so they run one after the other.
 */
#include "platform/render/RenderSystem.h"

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/ScreenPass.h"

#include <glm/gtc/matrix_transform.hpp>

#include <stdexcept>

namespace Orchardine::Platform
{

RenderSystem::RenderSystem(std::unique_ptr<IRenderBackend> backend) : backend(std::move(backend))
{
    // The parameter has been moved from and is null by now, so the check goes through the member.
    if (!this->backend) throw std::invalid_argument("RenderSystem needs a backend");
    world.Reserve(1024);
    screen.Reserve(1024);
    worldBatches.reserve(64);
    screenBatches.reserve(64);
    grouped.reserve(1024);
    groupedWorld.reserve(1024);
}

RenderSystem::~RenderSystem()
{
    Detach();
}

void RenderSystem::Attach(Engine& target)
{
    // Without this, a second Attach would leave the earlier subscription drawing as well.
    Detach();
    engine = &target;
    subscription = engine->render.Subscribe([this] { RenderFrame(); });
}

void RenderSystem::Detach()
{
    // The engine may already be gone (it is made and destroyed by its owner); only unsubscribe
    // from the one that is current.
    if (engine && Engine::Current() == engine) engine->render.Unsubscribe(subscription);
    engine = nullptr;
    subscription = 0;
}

void RenderSystem::RenderFrame()
{
    glm::ivec2 size{Screen::Width(), Screen::Height()};
    Camera* camera = Camera::Main();
    backend->BeginFrame(size, camera ? camera->BackgroundColor() : Color::Black());

    // Cleared even with no camera, so WorldQueue is then empty instead of holding the previous
    // frame.
    world.Clear();
    if (camera)
    {
        Renderer::SubmitAll(world);
        world.Sort();
        BatchBuilder::Group(world.Quads(), groupedWorld, groupScratch);
        BatchBuilder::Build(groupedWorld, worldBatches);
        backend->DrawPass(groupedWorld, worldBatches, camera->ViewProjectionMatrix());
    }

    screen.Clear();
    ScreenPass::Produce(screen, glm::vec2(size));
    screen.Sort();
    BatchBuilder::Group(screen.Quads(), grouped, groupScratch);
    BatchBuilder::Build(grouped, screenBatches);
    glm::mat4 pixels = glm::ortho(0.0f, float(size.x), 0.0f, float(size.y), -1.0f, 1.0f);
    backend->DrawPass(grouped, screenBatches, pixels);

    backend->EndFrame();
}

} // namespace Orchardine::Platform
