#include "platform/core/GameObject.h"
#include "platform/render/AtlasBuilder.h"
#include "platform/render/Camera.h"
#include "platform/render/GlesRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/ScreenPass.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/window/Window.h"
#include "support/EngineFixture.h"
#include "support/OffscreenFrame.h"

#include <gmock/gmock.h>

using namespace Orchardine::Platform;
using Orchardine::Testing::EngineFixture;
using Orchardine::Testing::OffscreenFrame;
using Orchardine::Testing::Rgb;

namespace
{
constexpr int WIDTH = 64;
constexpr int HEIGHT = 48;

// A 16 x 16 picture in four flat quarters: red top left, green top right, blue bottom left,
// white bottom right.
ImageFile::Image Quarters()
{
    ImageFile::Image image{16, 16, std::vector<std::uint8_t>(16 * 16 * 4)};
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
        {
            bool top = y < 8, left = x < 8;
            Rgb c =
                top ? (left ? Rgb{255, 0, 0} : Rgb{0, 255, 0}) : (left ? Rgb{0, 0, 255} : Rgb{255, 255, 255});
            std::uint8_t* p = &image.rgba[(y * 16 + x) * 4];
            p[0] = std::uint8_t(c.r), p[1] = std::uint8_t(c.g), p[2] = std::uint8_t(c.b), p[3] = 255;
        }
    return image;
}

// Draws with the real GL batcher into SDL's offscreen surface; 8 pixels a world unit.
class OffscreenPixelTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        std::string error;
        if (!frame.Open(*engine, WIDTH, HEIGHT, error))
            GTEST_SKIP() << "no EGL device for offscreen drawing: " << error;
        camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
        camera->GetTransform().SetPosition({0, 0, -10});
        camera->SetOrthographicSize(HEIGHT / 2.0f / 8.0f);
        camera->SetBackgroundColor(Color::Black());

        // The quarters share an atlas page with another picture, as game sprites do.
        std::vector<AtlasBuilder::Entry> entries;
        entries.push_back({"other", ImageFile::Image{5, 7, std::vector<std::uint8_t>(5 * 7 * 4, 90)}});
        entries.push_back({"quarters", Quarters(), {0.5f, 0.5f}, 8.0f});
        atlas = AtlasBuilder::Build(std::move(entries), {});
    }

    void TearDown() override
    {
        frame.Close();
        Screen::SetSize(540, 960);
        EngineFixture::TearDown();
    }

    // Draws one frame.
    void Draw()
    {
        std::string error;
        ASSERT_TRUE(frame.Draw(*engine, error)) << error;
    }
    Rgb At(int x, int y) const { return frame.At(x, y); }

    OffscreenFrame frame;
    Camera* camera = nullptr;
    AtlasBuilder::Result atlas;
    std::vector<std::uint8_t> pixels;
};
} // namespace

TEST_F(OffscreenPixelTest, KnownSpriteLandsOnTheExpectedPixels)
{
    auto* sprite = GameObject::Create("sprite")->AddComponent<SpriteRenderer>();
    sprite->SetSprite(atlas.sprites[1]);
    // 2 x 2 units centred on (1, 0.5): pixels x 32..48, y 20..36 from the bottom left.
    sprite->GetTransform().SetPosition({1, 0.5f, 0});
    Draw();
    EXPECT_EQ(At(36, 32), (Rgb{255, 0, 0})) << "top left quarter";
    EXPECT_EQ(At(44, 32), (Rgb{0, 255, 0})) << "top right quarter";
    EXPECT_EQ(At(36, 24), (Rgb{0, 0, 255})) << "bottom left quarter";
    EXPECT_EQ(At(44, 24), (Rgb{255, 255, 255})) << "bottom right quarter";
    for (auto [x, y] : {std::pair{31, 28}, {48, 28}, {40, 19}, {40, 36}, {2, 2}})
        EXPECT_EQ(At(x, y), (Rgb{0, 0, 0})) << "outside, at " << x << "," << y;
    EXPECT_EQ(frame.Renderer().LastFrame().drawCalls, 1);
}

TEST_F(OffscreenPixelTest, DrawingOrderTintFlipAndTransparencyShowInThePixels)
{
    auto* under = GameObject::Create("under")->AddComponent<SpriteRenderer>();
    under->SetSprite(atlas.sprites[1]);
    under->SetSortingOrder(5);
    auto* over = GameObject::Create("over")->AddComponent<SpriteRenderer>();
    over->SetSprite(atlas.sprites[1]);
    over->SetSortingOrder(6);
    over->SetFlipX(true);
    over->SetColor(Color(1, 1, 1, 0.5f));
    over->GetTransform().SetPosition({1, 0, 0}); // covers the right half of `under`
    under->SetColor(Color(1, 0.5f, 1, 1));
    Draw();
    // `under` alone, bottom left: the blue quarter, which the tint leaves alone.
    EXPECT_EQ(At(28, 20), (Rgb{0, 0, 255}));
    // Overlap, top half: `over` flipped shows its green quarter at its top left, half transparent
    // over `under`'s tinted green (0, 128, 0): (0, (255 + 128) / 2, 0).
    Rgb mixed = At(36, 28);
    EXPECT_EQ(mixed.r, 0);
    EXPECT_NEAR(mixed.g, 191, 2);
    EXPECT_EQ(mixed.b, 0);
    // `over` alone, right of `under`: half of its red quarter (flipped to the right) over black.
    Rgb alone = At(44, 28);
    EXPECT_NEAR(alone.r, 128, 2);
    EXPECT_EQ(alone.g, 0);
}

TEST_F(OffscreenPixelTest, ScreenPassDrawsOverTheWorldInPixels)
{
    auto* sprite = GameObject::Create("sprite")->AddComponent<SpriteRenderer>();
    sprite->SetSprite(atlas.sprites[1]);
    sprite->SetSize({20, 20}); // fills the screen
    int id = ScreenPass::AddProducer(
        [](RenderQueue& queue, glm::vec2) {
            queue.Add(QuadCommand::Rect(0, {2, 3}, {6, 9}, {0, 0}, {1, 1}, Color(1, 1, 0, 1)));
        });
    Draw();
    ScreenPass::RemoveProducer(id);
    EXPECT_EQ(At(2, 3), (Rgb{255, 255, 0}));
    EXPECT_EQ(At(5, 8), (Rgb{255, 255, 0}));
    EXPECT_EQ(At(6, 8), (Rgb{0, 0, 255})) << "the world shows right of the quad";
    EXPECT_EQ(At(5, 9), (Rgb{0, 0, 255})) << "and above it";
    EXPECT_EQ(frame.Renderer().LastFrame().passes, 2);
}
