/*
 * Runs a RenderSystem on a recording backend and checks which quads reach it, in what order, and
 * how they are grouped into draw calls. A test creates sprites or screen producers, steps the
 * engine with Frames, then reads the passes, batches and clear colour the backend kept for the
 * latest frame. Sprites are told apart by tint, because a recorded quad carries a colour but no
 * object name. With an active main camera, pass 0 is the world and pass 1 the screen. BatchBuilder
 * is also tested alone, without an engine.
 */
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/ScreenPass.h"
#include "platform/render/SpriteRenderer.h"
#include "support/EngineFixture.h"
#include "RenderTestSupport.h"

#include <gmock/gmock.h>

using namespace Orchardine::Platform;
using Orchardine::Testing::EngineFixture;
using Orchardine::Testing::SolidSprite;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace
{
class RenderOrderTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes first because the renderer attaches to the engine it provides.
        EngineFixture::SetUp();
        Screen::SetSize(540, 960);
        auto backend = std::make_unique<NullRenderBackend>();
        // The raw pointer is taken before the move, since the RenderSystem owns the backend from
        // then on. It is valid only while renderer lives.
        null = backend.get();
        renderer = std::make_unique<RenderSystem>(std::move(backend));
        renderer->Attach(*engine);
        // Without an active main camera no world pass is recorded, and DrawnColors would have
        // nothing of the world to read.
        GameObject::Create("Main Camera")->AddComponent<Camera>()->GetTransform().SetPosition({0, 0, -10});
    }

    void TearDown() override
    {
        // The renderer goes first because it is attached to the engine, which the base fixture
        // looks after. From here on null dangles.
        renderer.reset();
        EngineFixture::TearDown();
    }

    // Creation order matters to callers: it breaks ties between sprites of equal layer and order.
    // A null sprite is accepted and gives a renderer that draws nothing.
    SpriteRenderer* AddSprite(const std::string& name, SpritePtr sprite, int layer, int order)
    {
        auto* sr = GameObject::Create(name)->AddComponent<SpriteRenderer>();
        sr->SetSprite(std::move(sprite));
        sr->SetSortingLayer(layer);
        sr->SetSortingOrder(order);
        return sr;
    }

    // The colours of the world pass's quads in drawing order, as 0xAABBGGRR.
    std::vector<std::uint32_t> DrawnColors() const
    {
        // Index 0 is the world pass only while a main camera is active. With none, the screen pass
        // takes that slot.
        std::vector<std::uint32_t> colors;
        for (const auto& quad : null->Passes()[0].quads)
            colors.push_back(quad.color.ToRgba8());
        return colors;
    }

    NullRenderBackend* null = nullptr;
    std::unique_ptr<RenderSystem> renderer;
};

// Puts i in the red byte, so for i from 0 to 255 each value gives a colour of its own. Alpha is 1
// because a fully clear sprite would be skipped.
Color Tint(int i)
{
    return Color(i / 255.0f, 0, 0, 1);
}
} // namespace

TEST_F(RenderOrderTest, SortsByLayerThenOrderThenSubmission)
{
    auto sprite = SolidSprite(0xFFFFFFFF);
    // (layer, order) in creation order; the expected drawing order is by layer, order, creation.
    struct Entry
    {
        int layer, order;
    };
    const Entry entries[] = {{0, 5}, {1, -100}, {0, -3}, {0, 5}, {-1, 50}, {0, -3}, {1, -200}};
    for (int i = 0; i < 7; ++i)
        AddSprite("s" + std::to_string(i), sprite, entries[i].layer, entries[i].order)->SetColor(Tint(i));
    Frames(1);
    // Layer -1 comes first (4), then layer 0 with order -3 (2, 5) and order 5 (0, 3), then layer 1
    // with -200 (6) and -100 (1). The equal pairs stay in creation order.
    const int expected[] = {4, 2, 5, 0, 3, 6, 1};
    std::vector<std::uint32_t> colors;
    for (int i : expected)
        colors.push_back(Tint(i).ToRgba8());
    EXPECT_THAT(DrawnColors(), ElementsAreArray(colors));
}

TEST_F(RenderOrderTest, BoardDrawingOrderPutsPictureOverItsPlateAndUpperLayersOverLower)
{
    // Orders as a board gives them: plate 3k-2, picture 3k-1 with k = x - y - 100 (layer + 1).
    auto plate = SolidSprite(0xFF0000FF, 16, "plate");
    auto picture = SolidSprite(0xFF00FF00, 16, "picture");
    // order(0, 0, 0) is -100, so the top plate gets -302 and its picture -301. order(3, 1, 1) is
    // -198, giving the bottom pair -596 and -595. The flying picture uses k = 0 and gets -1, above
    // both. Creation order is shuffled so that it cannot produce the expected result by itself.
    auto order = [](int x, int y, int layer) { return x - y - 100 * (layer + 1); };
    AddSprite("top picture", picture, 0, 3 * order(0, 0, 0) - 1)->SetColor(Tint(1));
    AddSprite("bottom plate", plate, 0, 3 * order(3, 1, 1) - 2)->SetColor(Tint(2));
    AddSprite("top plate", plate, 0, 3 * order(0, 0, 0) - 2)->SetColor(Tint(3));
    AddSprite("bottom picture", picture, 0, 3 * order(3, 1, 1) - 1)->SetColor(Tint(4));
    AddSprite("flying", picture, 0, 3 * 0 - 1)->SetColor(Tint(5));
    Frames(1);
    EXPECT_THAT(DrawnColors(), ElementsAre(Tint(2).ToRgba8(), Tint(4).ToRgba8(), Tint(3).ToRgba8(),
                                           Tint(1).ToRgba8(), Tint(5).ToRgba8()));
}

// Each hidden sprite has one reason of its own to be skipped, and the one visible sprite proves
// that the pass still draws. The child is active itself and drops out only through its parent.
TEST_F(RenderOrderTest, SkipsInactiveDisabledClearAndSpritelessRenderers)
{
    auto sprite = SolidSprite(0xFFFFFFFF);
    AddSprite("shown", sprite, 0, 0)->SetColor(Tint(1));
    AddSprite("inactive", sprite, 0, 0)->GetGameObject().SetActive(false);
    AddSprite("disabled", sprite, 0, 0)->SetEnabled(false);
    // A fully transparent sprite must add no quad at all, not a quad with zero alpha.
    AddSprite("transparent", sprite, 0, 0)->SetColor(Color::Clear());
    AddSprite("empty", nullptr, 0, 0);
    GameObject* parent = GameObject::Create("parent");
    AddSprite("child", sprite, 0, 0)->GetGameObject().SetParent(parent);
    parent->SetActive(false);
    Frames(1);
    EXPECT_THAT(DrawnColors(), ElementsAre(Tint(1).ToRgba8()));
}

TEST_F(RenderOrderTest, DestroyedRendererDrawsNoMore)
{
    auto sprite = SolidSprite(0xFFFFFFFF);
    auto* a = AddSprite("a", sprite, 0, 0);
    AddSprite("b", sprite, 0, 1)->SetColor(Tint(2));
    Frames(1);
    EXPECT_EQ(null->Passes()[0].quads.size(), 2u);
    GameObject::Destroy(&a->GetGameObject());
    // Two frames pass before the check, so the test does not demand that the quad is gone in the
    // very next one.
    Frames(2);
    EXPECT_THAT(DrawnColors(), ElementsAre(Tint(2).ToRgba8()));
}

TEST_F(RenderOrderTest, SpriteCornersFollowPivotSizeFlipAndTransform)
{
    auto texture = Orchardine::Testing::SolidTexture(40, 20, 0xFFFFFFFF);
    // 40 x 20 pixels at 10 pixels per unit make 4 x 2 units. The pivot lies 0.25 * 4 = 1 unit from
    // the left edge, so with the object at (1, 2) the quad spans x 0..4 and y 2..4.
    auto sprite =
        std::make_shared<const Sprite>("s", texture, PixelRect{0, 0, 40, 20}, glm::vec2(0.25f, 0.0f), 10.0f);
    auto* sr = AddSprite("s", sprite, 0, 0);
    sr->GetTransform().SetPosition({1, 2, 0});
    Frames(1);
    // 4 x 2 units, pivot a quarter from the left on the bottom edge.
    const auto& quad = null->Passes()[0].quads[0];
    // Corner 0 is the lower left and corner 2 the upper right.
    EXPECT_EQ(quad.positions[0], glm::vec2(0, 2));
    EXPECT_EQ(quad.positions[2], glm::vec2(4, 4));
    EXPECT_EQ(quad.uvs[0], sprite->UvMin());
    EXPECT_EQ(quad.uvs[2], sprite->UvMax());

    sr->SetFlipX(true);
    // The explicit size replaces the 4 x 2 units derived from the pixels. A height of 1 times the
    // y scale of 2 gives y 2..4 again, while x becomes -3..1 around 1, that is -2..2.
    sr->SetSize({8, 1});
    sr->GetTransform().SetLocalScale({0.5f, 2, 1});
    Frames(1);
    // Mirrored about the pivot: 8 wide becomes -6..2 around x = 1 before the half scale.
    const auto& flipped = null->Passes()[0].quads[0];
    // Corner 0 stays the left one after a flip. The mirroring shows in the texture coordinates,
    // while the pivot offset moves the quad.
    EXPECT_EQ(flipped.positions[0], glm::vec2(1 - 3, 2));
    EXPECT_EQ(flipped.positions[2], glm::vec2(1 + 1, 4));
    EXPECT_EQ(flipped.uvs[0].x, sprite->UvMax().x) << "the left corner shows the picture's right edge";
}

// A batch is a run of neighbours with the same texture. Quads may not be reordered to merge the
// separate red runs, because that would change what covers what.
TEST_F(RenderOrderTest, BatchesOneDrawCallPerTextureRun)
{
    auto red = SolidSprite(0xFF0000FF, 16, "red");
    auto blue = SolidSprite(0xFFFF0000, 16, "blue");
    // Drawing order red, red, blue, red, blue, blue: four runs.
    const SpritePtr sprites[] = {red, red, blue, red, blue, blue};
    for (int i = 0; i < 6; ++i)
        AddSprite("s", sprites[i], 0, i);
    Frames(1);
    const auto& batches = null->Passes()[0].batches;
    ASSERT_EQ(batches.size(), 4u);
    EXPECT_EQ(batches[0].texture, red->TextureId());
    EXPECT_EQ(batches[0].count, 2u);
    EXPECT_EQ(batches[1].texture, blue->TextureId());
    // The runs start at quads 0, 2, 3 and 4.
    EXPECT_EQ(batches[3].first, 4u);
    EXPECT_EQ(batches[3].count, 2u);
    // The totals cover the whole frame, so they also show that the empty screen pass costs no draw
    // call.
    EXPECT_EQ(renderer->LastFrame().drawCalls, 4);
    EXPECT_EQ(renderer->LastFrame().quads, 6);
}

// Ten quads of one texture with a limit of 4 split into 4, 4 and 2, starting at 0, 4 and 8.
TEST(BatchBuilderTest, SplitsRunsLongerThanOneCallCanIndex)
{
    std::vector<QuadCommand> quads(10);
    for (auto& quad : quads)
        quad.texture = 7;
    std::vector<RenderBatch> batches;
    BatchBuilder::Build(quads, batches, 4);
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[0].count, 4u);
    EXPECT_EQ(batches[2].first, 8u);
    EXPECT_EQ(batches[2].count, 2u);
    // The output vector still holds three batches here, so this also checks that Build replaces
    // its contents instead of appending.
    BatchBuilder::Build({}, batches);
    EXPECT_TRUE(batches.empty());
}

TEST_F(RenderOrderTest, ScreenPassDrawsOverTheWorldInScreenPixels)
{
    // Layer 100 would sort above both screen quads if the two passes shared one sorting. It has to
    // stay in pass 0.
    AddSprite("world", SolidSprite(0xFFFFFFFF), 100, 100);
    int id = ScreenPass::AddProducer(
        [](RenderQueue& queue, glm::vec2 size)
        {
            // The last two arguments are layer and order. Red is added first but has layer 2, so
            // blue on layer 1 goes under it despite its higher order of 5.
            queue.Add(QuadCommand::Rect(0, {0, 0}, size, {0, 0}, {1, 1}, Color::Red(), 2, 0));
            queue.Add(QuadCommand::Rect(0, {10, 10}, {20, 20}, {0, 0}, {1, 1}, Color::Blue(), 1, 5));
        });
    Frames(1);
    // Producers are registered statically and stay until removed. Removing this one before the
    // first ASSERT keeps a failed check from leaving it behind for later tests.
    ScreenPass::RemoveProducer(id);
    ASSERT_EQ(null->Passes().size(), 2u);
    const auto& screen = null->Passes()[1];
    ASSERT_EQ(screen.quads.size(), 2u);
    EXPECT_EQ(screen.quads[0].color, Color::Blue()) << "canvas sorting order 1 under 2";
    EXPECT_EQ(screen.quads[1].positions[2], glm::vec2(540, 960));
    // The screen matrix maps pixels to clip space: the top right corner to (1, 1).
    glm::vec4 corner = screen.viewProjection * glm::vec4(540, 960, 0, 1);
    EXPECT_NEAR(corner.x, 1.0f, 1e-6f);
    EXPECT_NEAR(corner.y, 1.0f, 1e-6f);
    Frames(1);
    EXPECT_TRUE(null->Passes()[1].quads.empty()) << "a removed producer adds nothing";
}

TEST_F(RenderOrderTest, ClearsToTheMainCameraBackgroundAndSkipsTheWorldWithoutCamera)
{
    AddSprite("s", SolidSprite(0xFFFFFFFF), 0, 0);
    Camera::Main()->SetBackgroundColor(Color(0.25f, 0.5f, 0.75f, 1));
    Frames(1);
    EXPECT_EQ(null->ClearColor(), Color(0.25f, 0.5f, 0.75f, 1));
    EXPECT_EQ(null->FrameSize(), glm::ivec2(540, 960));
    // Deactivating the object is enough to leave the frame without a main camera. The clear colour
    // must then fall back to black and not keep the last background.
    Camera::Main()->GetGameObject().SetActive(false);
    Frames(1);
    EXPECT_EQ(null->ClearColor(), Color::Black());
    ASSERT_EQ(null->Passes().size(), 1u) << "only the screen pass";
}
