// Cost of one frame of the largest board: building the world queue from every sprite renderer,
// sorting it into drawing order, batching it and submitting it (null backend: the CPU side alone;
// GL backend: through the GLES2 batcher into the offscreen surface, waiting for the frame).
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/GlesRenderBackend.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRegistry.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/window/Window.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

using namespace Orchardine::Platform;

namespace
{
// Layers from the top: 10 x 10, 9 x 9, 10 x 10 (281 tiles), every cell filled, every tile visible.
const int LAYER_SIZES[] = {10, 9, 10};

struct Board
{
    int tiles = 0;
    int sprites = 0;
};

// The board as the game lays it out: a plate and a picture per tile with the board's drawing
// orders, the background behind, the dock panel and its seven slots in front.
Board BuildBoard()
{
    Screen::SetSize(540, 960);
    Log::SetConsoleEnabled(false);
    if (SpriteRegistry::Count() == 0) SpriteRegistry::LoadFolder(ORCHARDINE_SOURCE_DIR "/assets/sprites");
    const std::vector<std::string> kinds = {
        "tiles/apple",  "tiles/cheese", "tiles/pear",        "tiles/cherry", "tiles/lemon",
        "tiles/grapes", "tiles/carrot", "tiles/blueberries", "tiles/orange", "tiles/corn"};
    auto plate = SpriteRegistry::Get("board/tile_plate");

    auto* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
    camera->GetTransform().SetPosition({0, 0, -10});
    camera->SetOrthographicSize(8.0f);

    Board board;
    auto add =
        [&](SpritePtr sprite, glm::vec3 position, glm::vec2 size, int order, Color color = Color::White())
    {
        auto* renderer = GameObject::Create("sprite")->AddComponent<SpriteRenderer>();
        renderer->SetSprite(std::move(sprite));
        renderer->GetTransform().SetPosition(position);
        renderer->SetSize(size);
        renderer->SetSortingOrder(order);
        renderer->SetColor(color);
        ++board.sprites;
    };
    add(SpriteRegistry::Get("backgrounds/orchard_morning"), {0, 0, 100}, {9, 16}, -100000);

    const float tile = 0.85f;
    for (int layer = 0; layer < 3; ++layer)
    {
        int size = LAYER_SIZES[layer];
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
            {
                glm::vec3 position{(x + 0.5f - size * 0.5f) * tile, (size * 0.5f - y - 0.5f) * tile + 1.5f,
                                   float(layer)};
                int k = x - y - 100 * (layer + 1);
                Color shade = layer == 0 ? Color::White() : Color(0.7f, 0.7f, 0.7f, 1);
                add(plate, position, {tile, tile}, 3 * k - 2, shade);
                add(SpriteRegistry::Get(kinds[static_cast<size_t>(x + y * 3 + layer) % kinds.size()]),
                    position, {tile * 0.68f, tile * 0.68f}, 3 * k - 1, shade);
                ++board.tiles;
            }
    }
    add(SpriteRegistry::Get("board/dock_panel"), {0, -6.2f, -1}, {8.6f, 1.8f}, 10);
    for (int slot = 0; slot < 7; ++slot)
        add(SpriteRegistry::Get("board/dock_slot"), {(slot - 3) * 1.15f, -6.2f, -1}, {1.1f, 1.1f}, 11);
    return board;
}

void Report(benchmark::State& state, const RenderSystem& renderer, const Board& board)
{
    state.counters["draw_calls"] = renderer.LastFrame().drawCalls;
    state.counters["quads"] = renderer.LastFrame().quads;
    state.counters["tiles"] = board.tiles;
    state.counters["sprites"] = board.sprites;
}

void BM_BoardFrame_NullBackend(benchmark::State& state)
{
    Engine engine(EngineSettings{true});
    Board board = BuildBoard();
    RenderSystem renderer(std::make_unique<NullRenderBackend>());
    for (auto _ : state)
        renderer.RenderFrame();
    Report(state, renderer, board);
}
BENCHMARK(BM_BoardFrame_NullBackend)->Unit(benchmark::kMicrosecond);

void BM_BoardFrame_GlesOffscreen(benchmark::State& state)
{
    WindowSettings settings;
    settings.offscreen = true;
    std::string error;
    auto window = Window::Open(settings, error);
    if (!window)
    {
        state.SkipWithError(("no EGL device for offscreen drawing: " + error).c_str());
        return;
    }
    auto backend = GlesRenderBackend::Create(error);
    if (!backend)
    {
        state.SkipWithError(error.c_str());
        return;
    }
    {
        Engine engine(EngineSettings{true});
        Board board = BuildBoard();
        RenderSystem renderer(std::move(backend));
        renderer.RenderFrame(); // first frame uploads the atlas pages
        glFinish();
        for (auto _ : state)
        {
            renderer.RenderFrame();
            glFinish(); // includes llvmpipe's rasterising, which runs on the CPU here
        }
        Report(state, renderer, board);
    }
}
BENCHMARK(BM_BoardFrame_GlesOffscreen)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
