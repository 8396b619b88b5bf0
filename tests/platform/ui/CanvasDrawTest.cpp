/*
 * Checks what the UI hands to the screen pass: which graphics draw, in which order, and with what
 * corners, colours and texture coordinates. Tests build a small canvas tree with the fixture's
 * helpers, then either ask CanvasRenderer for the graphics in order or collect the finished quads
 * through Produce. No backend is involved, so Produce does the sorting itself. Expected positions
 * are in screen pixels with the origin at the lower left.
 */
#include "UiFixture.h"

#include "platform/render/RenderQueue.h"
#include "platform/render/ScreenPass.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"

#include <gmock/gmock.h>

using namespace Orchardine::Platform;
using Orchardine::Testing::UiFixture;
using ::testing::ElementsAre;

namespace
{
class CanvasDrawTest : public UiFixture
{
protected:
    Image* MakeImage(const std::string& name, Component& parent, glm::vec2 position = {0, 0},
                     glm::vec2 size = {100, 100})
    {
        // Anchors and pivot all sit at the parent's lower left, so position is simply the offset
        // of the image's lower left corner from the parent's.
        RectTransform* rect = MakeRect(name, parent, {0, 0}, {0, 0}, {0, 0}, position, size);
        return Add<Image>(*rect);
    }

    static std::vector<std::string> Names(const std::vector<Graphic*>& graphics)
    {
        std::vector<std::string> names;
        for (Graphic* graphic : graphics)
            names.push_back(graphic->GetGameObject().Name());
        return names;
    }

    // The screen pass sorted the way the renderer sorts it.
    static RenderQueue Produce()
    {
        RenderQueue queue;
        ScreenPass::Produce(queue, Screen::Size());
        // Producers add quads unsorted. Sequence settles ties between equal layer and order, so
        // graphics of one canvas keep the order in which they were submitted.
        std::stable_sort(queue.Quads().begin(), queue.Quads().end(),
                         [](const QuadCommand& a, const QuadCommand& b)
                         {
                             if (a.layer != b.layer) return a.layer < b.layer;
                             if (a.order != b.order) return a.order < b.order;
                             return a.sequence < b.sequence;
                         });
        return queue;
    }
};
} // namespace

// The canvas created first has the higher sorting order, so creation order alone would give the
// wrong result.
TEST_F(CanvasDrawTest, CanvasesDrawBySortingOrderThenHierarchy)
{
    Canvas* top = MakeCanvas("Top", 5);
    Canvas* bottom = MakeCanvas("Bottom", 0);
    MakeImage("top.a", *top);
    Image* parent = MakeImage("bottom.parent", *bottom);
    MakeImage("bottom.parent.child", *parent);
    MakeImage("bottom.sibling", *bottom);

    // A nested canvas draws with its parent unless it sorts itself; a switched-off one not at all.
    GameObject* nested = GameObject::Create("nested", &bottom->GetTransform());
    auto* nestedCanvas = nested->AddComponent<Canvas>();
    MakeImage("nested.image", *nestedCanvas);
    GameObject* overlay = GameObject::Create("overlay", &bottom->GetTransform());
    auto* overlayCanvas = overlay->AddComponent<Canvas>();
    // Although it is a child of Bottom, this canvas now sorts by its own order of 10 and so lands
    // above Top, which has 5.
    overlayCanvas->SetOverrideSorting(true);
    overlayCanvas->SetSortingOrder(10);
    MakeImage("overlay.image", *overlayCanvas);
    GameObject* off = GameObject::Create("off", &bottom->GetTransform());
    auto* offCanvas = off->AddComponent<Canvas>();
    MakeImage("off.image", *offCanvas);
    // The canvas is switched off after its image was added, so the image has to drop out through
    // the canvas while still active itself.
    offCanvas->SetEnabled(false);

    EXPECT_THAT(Names(CanvasRenderer::GraphicsInDrawingOrder()),
                ElementsAre("bottom.parent", "bottom.parent.child", "bottom.sibling", "nested.image", "top.a",
                            "overlay.image"));

    RenderQueue queue = Produce();
    ASSERT_EQ(queue.Quads().size(), 6u);
    EXPECT_EQ(queue.Quads()[0].layer, 0);
    // A canvas's sorting order becomes the layer of its quads. The first four belong to Bottom at
    // 0, including the nested canvas's image.
    EXPECT_EQ(queue.Quads()[4].layer, 5);
    EXPECT_EQ(queue.Quads()[5].layer, 10);

    // Moving a child to the front of its siblings draws it first.
    bottom->GetTransform().GetChild(1)->SetAsFirstSibling();
    // Child 1 was "bottom.sibling". The new order must show at once, without a frame in between.
    EXPECT_EQ(Names(CanvasRenderer::GraphicsInDrawingOrder()).front(), "bottom.sibling");
}

TEST_F(CanvasDrawTest, QuadsLandOnScreenPixelsWithColourTintAndGroupAlpha)
{
    Screen::SetSize(540, 960); // half the reference size: 0.5 px per unit
    Canvas* canvas = MakeCanvas();
    Image* image = MakeImage("image", *canvas, {100, 200}, {300, 400});
    image->SetColor(Color(1, 0.5f, 1, 0.8f));
    image->SetTint(Color(0.5f, 1, 1, 1));
    // The group sits on the canvas and not on the image, so its alpha has to reach the image from
    // an ancestor.
    auto* group = Add<CanvasGroup>(*canvas);
    group->SetAlpha(0.5f);

    RenderQueue queue = Produce();
    ASSERT_EQ(queue.Quads().size(), 1u);
    const QuadCommand& quad = queue.Quads()[0];
    // An image without a sprite draws with texture 0.
    EXPECT_EQ(quad.texture, 0u);
    // Corners run from the lower left counterclockwise. (100, 200) halves to (50, 100), and the
    // size of 300 x 400 adds 150 x 200 pixels.
    EXPECT_THAT(quad.positions, ElementsAre(glm::vec2(50, 100), glm::vec2(200, 100), glm::vec2(200, 300),
                                            glm::vec2(50, 300)));
    // Colour and tint multiply per channel, and the group acts on alpha only: 0.8 * 1 * 0.5 = 0.4.
    EXPECT_EQ(quad.color, Color(0.5f, 0.5f, 1, 0.4f));

    group->SetAlpha(0);
    EXPECT_TRUE(Produce().Quads().empty());
    // Alpha goes back to 1 so that the next empty result can come only from the inactive object.
    group->SetAlpha(1);
    image->GetGameObject().SetActive(false);
    EXPECT_TRUE(Produce().Quads().empty());
}

TEST_F(CanvasDrawTest, MasksClipQuadsAndTheirTextureCoordinates)
{
    Canvas* canvas = MakeCanvas();
    // The mask covers pixels 100 to 300 both ways. "inside" starts at 150, "outside" starts at x =
    // 400 and must give no quad, and "across" covers x 250..350 and y 50..150.
    RectTransform* viewport = MakeRect("viewport", *canvas, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 200});
    Add<RectMask2D>(*viewport);
    MakeImage("inside", *viewport, {50, 50}, {50, 50});
    MakeImage("outside", *viewport, {300, 0}, {50, 50});
    MakeImage("across", *viewport, {150, -50}, {100, 100}); // sticks out right and below

    RenderQueue queue = Produce();
    ASSERT_EQ(queue.Quads().size(), 2u);
    EXPECT_EQ(queue.Quads()[0].positions[0], glm::vec2(150, 150));
    const QuadCommand& cut = queue.Quads()[1];
    // Taking the extremes over all corners keeps the check independent of the corner order after
    // clipping.
    glm::vec2 min(1e9f), max(-1e9f), uvMin(1e9f), uvMax(-1e9f);
    for (int i = 0; i < 4; ++i)
    {
        min = glm::min(min, cut.positions[i]);
        max = glm::max(max, cut.positions[i]);
        uvMin = glm::min(uvMin, cut.uvs[i]);
        uvMax = glm::max(uvMax, cut.uvs[i]);
    }
    EXPECT_EQ(min, glm::vec2(250, 100));
    EXPECT_EQ(max, glm::vec2(300, 150));
    // The left half and the upper half of the image survive, so u runs from 0 to 0.5 and v from
    // 0.5 to 1. Without adjusted coordinates the picture would be squeezed instead of cut.
    EXPECT_NEAR(uvMin.x, 0.0f, 1e-5f);
    EXPECT_NEAR(uvMax.x, 0.5f, 1e-5f);
    EXPECT_NEAR(uvMin.y, 0.5f, 1e-5f);
    EXPECT_NEAR(uvMax.y, 1.0f, 1e-5f);
}

TEST_F(CanvasDrawTest, APressedButtonDrawsSmallerAroundItsPivotWithoutMovingItsTransform)
{
    Canvas* canvas = MakeCanvas();
    Image* image = MakeImage("button", *canvas, {100, 100}, {200, 100});
    image->GetRectTransform().SetPivot({0.5f, 0.5f});
    // Moving the pivot to the centre changes what the position refers to. (200, 150) puts the
    // image back on x 100..300 and y 100..200.
    image->GetRectTransform().SetAnchoredPosition({200, 150});
    auto* button = Add<Button>(*image);
    button->SetPressedScale(0.5f);
    Frames(1);
    button->OnPointerDown({});
    // Half a second is long enough for the scale to arrive at exactly 0.5.
    Seconds(0.5);
    EXPECT_EQ(button->DrawScale(), 0.5f);
    RenderQueue queue = Produce();
    ASSERT_EQ(queue.Quads().size(), 1u);
    // Half of 200 x 100 around the centre (200, 150) reaches 50 to each side and 25 up and down.
    EXPECT_EQ(queue.Quads()[0].positions[0], glm::vec2(150, 125));
    EXPECT_EQ(queue.Quads()[0].positions[2], glm::vec2(250, 175));
    EXPECT_EQ(image->GetTransform().LocalScale(), glm::vec3(1.0f));
}
