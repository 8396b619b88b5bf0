#include "UiFixture.h"
#include "support/OffscreenFrame.h"

#include "platform/render/Camera.h"
#include "platform/render/GlesRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/window/Window.h"

#include <gmock/gmock.h>

using namespace Orchardine::Platform;
using Orchardine::Testing::OffscreenFrame;
using Orchardine::Testing::Rgb;
using Orchardine::Testing::UiFixture;

namespace
{
// A tenth of the reference resolution: one pixel is ten canvas units.
constexpr int WIDTH = 108;
constexpr int HEIGHT = 192;

MATCHER_P(Near, expected, "")
{
    return std::abs(arg.r - expected.r) <= 3 && std::abs(arg.g - expected.g) <= 3 &&
           std::abs(arg.b - expected.b) <= 3;
}

// Draws the canvases over a white world with the real GL batcher into SDL's offscreen surface.
class CanvasPixelTest : public UiFixture
{
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        std::string error;
        if (!frame.Open(*engine, WIDTH, HEIGHT, error))
            GTEST_SKIP() << "no EGL device for offscreen drawing: " << error;
        auto* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
        camera->GetTransform().SetPosition({0, 0, -10});
        camera->SetBackgroundColor(Color::Black());
        // The world: a white square much larger than the view.
        std::vector<std::uint8_t> white(4 * 4 * 4, 255);
        auto* ground = GameObject::Create("ground")->AddComponent<SpriteRenderer>();
        ground->SetSprite(Sprite::FromTexture(Texture::FromRgba(4, 4, white), {0.5f, 0.5f}, 0.1f));
    }

    void TearDown() override
    {
        frame.Close();
        UiFixture::TearDown();
    }

    void Draw()
    {
        std::string error;
        ASSERT_TRUE(frame.Draw(*engine, error)) << error;
    }

    // The pixel at (x, y) from the bottom left.
    Rgb At(int x, int y) const { return frame.At(x, y); }

    OffscreenFrame frame;
};
} // namespace

TEST_F(CanvasPixelTest, InterfaceImagesAndTextLandOnTheirPixelsOverTheWorld)
{
    Canvas* canvas = MakeCanvas("Canvas", 0);
    // 300 × 200 units, 100 units in from the top-left corner: pixels x 10..40, y 162..182.
    RectTransform* panel = MakeRect("panel", *canvas, {0, 1}, {0, 1}, {0, 1}, {100, -100}, {300, 200});
    Add<Image>(*panel)->SetColor(Color::Red());
    // A full block glyph, 400 units tall, in blue, centred on the screen.
    RectTransform* label =
        MakeRect("label", *canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 600});
    Text* text = Add<Text>(*label);
    std::string error;
    text->SetFont(Font::Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", &error));
    ASSERT_TRUE(text->GetFont()) << error;
    text->SetFontSize(400);
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetColor(Color::Blue());
    text->SetText("\xE2\x96\x88");
    // A second canvas sorted above, half transparent through its group: green over the panel's right part.
    Canvas* top = MakeCanvas("Top", 1);
    Add<CanvasGroup>(*top)->SetAlpha(0.5f);
    RectTransform* cover = MakeRect("cover", *top, {0, 1}, {0, 1}, {0, 1}, {300, -100}, {300, 200});
    Add<Image>(*cover)->SetColor(Color::Green());
    Draw();

    EXPECT_THAT(At(20, 172), Near(Rgb{255, 0, 0})) << "panel";
    EXPECT_THAT(At(35, 172), Near(Rgb{128, 128, 0})) << "green at half alpha over the panel";
    EXPECT_THAT(At(55, 172), Near(Rgb{128, 255, 128})) << "green at half alpha over the white world";
    EXPECT_THAT(At(8, 172), Near(Rgb{255, 255, 255})) << "left of the panel";
    EXPECT_THAT(At(20, 184), Near(Rgb{255, 255, 255})) << "above the panel";
    EXPECT_THAT(At(54, 96), Near(Rgb{0, 0, 255})) << "middle of the glyph";
    EXPECT_THAT(At(54, 140), Near(Rgb{255, 255, 255})) << "above the glyph";
}
