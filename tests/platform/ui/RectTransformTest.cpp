/*
 * Checks the layout arithmetic of canvas rectangles: placement from anchors, pivot and size,
 * scaling of the canvas to the screen, safe areas, and conversion between screen, canvas and world
 * points. The tests build a small tree with the fixture's MakeCanvas and MakeRect, may then change
 * a transform, the scaler or the screen, and compare the result with numbers worked out by hand.
 * Screen pixels count from the bottom left with y growing upwards. When the screen size changes
 * under an existing canvas, Canvas::ForceUpdateCanvases has to run before positions are read;
 * changes to a rectangle itself are read back at once.
 */
#include "UiFixture.h"

#include "platform/render/Camera.h"
#include "platform/ui/CanvasUtility.h"

#include <gmock/gmock.h>

#include <cmath>

using namespace Orchardine::Platform;
using Orchardine::Testing::UiFixture;

namespace
{
// The tolerance of 0.01 px absorbs float rounding from anchors, scales and rotations. The four
// checks are non-fatal, so one wrong placement reports every field that is off.
void ExpectRect(const UIRect& actual, const UIRect& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
    EXPECT_NEAR(actual.width, expected.width, 0.01f);
    EXPECT_NEAR(actual.height, expected.height, 0.01f);
}

struct PlacementCase
{
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, position, size;
    UIRect expected; // screen pixels on a 1080 × 1920 screen
};

class RectPlacement : public UiFixture, public ::testing::WithParamInterface<PlacementCase>
{
};
} // namespace

// The screen equals the scaler's reference size, so the scale factor is 1 and canvas units are
// pixels.
TEST_P(RectPlacement, LandsOnTheExpectedPixels)
{
    const PlacementCase& c = GetParam();
    Canvas* canvas = MakeCanvas();
    RectTransform* rect = MakeRect("r", *canvas, c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
    ExpectRect(rect->WorldBounds(), c.expected);
}

// Size is added to the span between the anchors, and position moves the pivot. OffCentrePivot has
// its pivot at (550, 960), so left is 550 - 0.25 × 200 = 500 and bottom is 960 - 0.75 × 100 = 885.
// PartialAnchors spans 270 to 810, which is 540; minus 20 leaves 520, and centred on 540 that
// starts at 280. The lambda makes each name part of a test name, so names must be unique and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Anchors, RectPlacement,
    ::testing::Values(
        PlacementCase{
            "Centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {490, 935, 100, 50}},
        PlacementCase{"TopLeftPivot", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 100}, {20, 1790, 200, 100}},
        PlacementCase{"BottomRight", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {50, 50}, {1020, 10, 50, 50}},
        PlacementCase{"OffCentrePivot",
                      {0.5f, 0.5f},
                      {0.5f, 0.5f},
                      {0.25f, 0.75f},
                      {10, 0},
                      {200, 100},
                      {500, 885, 200, 100}},
        PlacementCase{"StretchInset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -60}, {20, 30, 1040, 1860}},
        PlacementCase{"TopBar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 200}, {0, 1720, 1080, 200}},
        PlacementCase{"PartialAnchors",
                      {0.25f, 0.5f},
                      {0.75f, 0.5f},
                      {0.5f, 0},
                      {0, 100},
                      {-20, 80},
                      {280, 1060, 520, 80}}),
    [](const auto& info) { return info.param.name; });

TEST_F(UiFixture, NestedRectanglesFollowParentScaleAndPivot)
{
    Canvas* canvas = MakeCanvas();
    RectTransform* parent =
        MakeRect("parent", *canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
    // Scaling works about the centred pivot, so the 400-unit parent covers 540 ± 400 by 960 ± 400
    // pixels.
    parent->GetTransform().SetLocalScale({2, 2, 1});
    // Anchors and pivot both sit on the parent's top right corner, which is (940, 1360) after
    // scaling. The child inherits the factor 2, so its 100 units become 200 px and its bottom left
    // is (740, 1160).
    RectTransform* child = MakeRect("child", *parent, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100});
    ExpectRect(parent->WorldBounds(), {140, 560, 800, 800});
    ExpectRect(child->WorldBounds(), {740, 1160, 200, 200});

    auto corners = child->WorldCorners(); // bottom left, top left, top right, bottom right
    EXPECT_NEAR(corners[1].x, 740, 0.01f);
    EXPECT_NEAR(corners[1].y, 1360, 0.01f);
    EXPECT_NEAR(corners[3].x, 940, 0.01f);
    EXPECT_NEAR(corners[3].y, 1160, 0.01f);
}

TEST_F(UiFixture, OffsetsAndSizeHelpersMatchAnchors)
{
    Canvas* canvas = MakeCanvas();
    RectTransform* rect = MakeRect("r", *canvas);
    // The arguments are insets from left, bottom, right and top: 1080 - 10 - 30 = 1040 wide and
    // 1920 - 20 - 40 = 1860 high. OffsetMax is measured from the top right anchor, so insets read
    // back negative there.
    rect->Stretch(10, 20, 30, 40);
    ExpectRect(rect->WorldBounds(), {10, 20, 1040, 1860});
    EXPECT_EQ(rect->OffsetMin(), glm::vec2(10, 20));
    EXPECT_EQ(rect->OffsetMax(), glm::vec2(-30, -40));

    rect->SetOffsetMax({0, 0});
    ExpectRect(rect->WorldBounds(), {10, 20, 1070, 1900});
    // The anchors still span the whole canvas, so a size delta of 500 would give 1580 px. The
    // helper has to take the span off first: 500 - 1080 = -580.
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500);
    EXPECT_NEAR(rect->Size().x, 500, 0.01f);

    // An inset of 100 and a height of 300 put the bottom at 1920 - 100 - 300 = 1520. The expected
    // x is read from the rectangle itself, so only y, width and height are checked here.
    rect->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 100, 300);
    ExpectRect(rect->WorldBounds(), {rect->WorldBounds().x, 1520, 500, 300});
    // The left edge becomes 1080 - 50 - 200 = 830, while the vertical placement from the call
    // before must stay as it was.
    rect->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 50, 200);
    ExpectRect(rect->WorldBounds(), {830, 1520, 200, 300});
}

TEST_F(UiFixture, MovingTheTransformIsReadBackAndSurvivesAResize)
{
    Canvas* canvas = MakeCanvas();
    RectTransform* rect = MakeRect("r", *canvas, {0, 1}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    // The anchor is at (0, 1920), so this world position has to turn into the anchored position
    // (100, 1800 - 1920). Layout places the rectangle from that value; without the conversion the
    // resize below would lose the move.
    rect->GetTransform().SetPosition({100, 1800, 0}); // as a tween of the world position would
    EXPECT_NEAR(rect->AnchoredPosition().x, 100, 0.01f);
    EXPECT_NEAR(rect->AnchoredPosition().y, -120, 0.01f);

    // The width stays 1080, so the scale factor stays 1 and only the anchor moves: 2400 - 120 =
    // 2280.
    Screen::SetSize(1080, 2400); // taller: the top-left anchor moves up with the screen's top
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(rect->GetTransform().Position().x, 100, 0.01f);
    EXPECT_NEAR(rect->GetTransform().Position().y, 2280, 0.01f);
    EXPECT_NEAR(rect->AnchoredPosition().y, -120, 0.01f);
}

TEST_F(UiFixture, ReparentingKeepsTheWorldPlaceOrTheAnchoredPosition)
{
    Canvas* canvas = MakeCanvas();
    RectTransform* left = MakeRect("left", *canvas, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {300, 300});
    RectTransform* right = MakeRect("right", *canvas, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {0, 0}, {300, 300});
    RectTransform* item =
        MakeRect("item", *left, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {50, 50});
    UIRect before = item->WorldBounds();

    // With true the world place is kept and the anchored position is worked out again. The item's
    // centre is at x = 160 and right's centre at 930, which gives -770.
    item->GetTransform().SetParent(&right->GetTransform(), true);
    ExpectRect(item->WorldBounds(), before);
    EXPECT_NEAR(item->AnchoredPosition().x, 10 - 780, 0.01f); // right's centre is 780 px further right

    // With false the anchored position is kept instead of the world place. It is still the one
    // measured from right, so (10, 20) must be set again before the bounds can match.
    item->GetTransform().SetParent(&left->GetTransform(), false);
    item->SetAnchoredPosition({10, 20});
    ExpectRect(item->WorldBounds(), before);
}

struct ScalerCase
{
    int width, height;
    float scale;
    // In canvas units: the screen size divided by the scale factor.
    glm::vec2 canvasSize;
};

class ScalerFit : public UiFixture, public ::testing::WithParamInterface<ScalerCase>
{
};

TEST_P(ScalerFit, MatchesWidthOnPhonesAndHeightOnWiderScreens)
{
    const ScalerCase& c = GetParam();
    // Set before the canvas is made, so no forced update is needed.
    Screen::SetSize(c.width, c.height);
    Canvas* canvas = MakeCanvas();
    EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f);
    EXPECT_NEAR(canvas->CanvasSize().x, c.canvasSize.x, 0.05f);
    EXPECT_NEAR(canvas->CanvasSize().y, c.canvasSize.y, 0.05f);
    // The page controller's rule: w ÷ rw up to the reference aspect, h ÷ rh beyond it.
    float rule =
        float(c.width) / float(c.height) <= 1080.0f / 1920.0f ? c.width / 1080.0f : c.height / 1920.0f;
    // The rule amounts to the smaller of the two ratios, so the whole reference area fits on the
    // screen.
    EXPECT_NEAR(canvas->ScaleFactor(), rule, 1e-4f);
    // A full-screen child covers the screen exactly.
    RectTransform* full = MakeRect("full", *canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    ExpectRect(full->WorldBounds(), {0, 0, float(c.width), float(c.height)});
}

// 720 × 1600 is narrower than the reference, so the width decides: factor 0.6667 and a canvas 1600
// / 0.6667 = 2400 high. 1536 × 2048 is wider (0.75 against 0.5625), so the height decides: factor
// 1.0667 and a canvas 1536 / 1.0667 = 1440 wide.
INSTANTIATE_TEST_SUITE_P(Screens, ScalerFit,
                         ::testing::Values(ScalerCase{1080, 1920, 1.0f, {1080, 1920}},
                                           ScalerCase{540, 960, 0.5f, {1080, 1920}},
                                           ScalerCase{1080, 2340, 1.0f, {1080, 2340}},
                                           ScalerCase{720, 1600, 720.0f / 1080.0f, {1080, 2400}},
                                           ScalerCase{1536, 2048, 2048.0f / 1920.0f, {1440, 1920}},
                                           ScalerCase{1920, 1080, 0.5625f, {3413.33f, 1920}}));

TEST_F(UiFixture, FittingFollowsTheWindowThroughResizes)
{
    Canvas* canvas = MakeCanvas();
    canvas->Scaler()->SetMatchWidthOrHeight(
        CanvasScaler::FittingMatch(Screen::Size())); // as the page controller does
    RectTransform* full = MakeRect("full", *canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Screen::SetSize(1920, 1080); // the window turned landscape: now the height fits
    Canvas::ForceUpdateCanvases();
    // The match was computed for the portrait size and is not set again, so the scaler itself must
    // fit anew. Scaling by width would give 1920 / 1080 = 1.78.
    EXPECT_NEAR(canvas->ScaleFactor(), 1080.0f / 1920.0f, 1e-4f);
    EXPECT_NEAR(canvas->CanvasSize().y, 1920, 0.01f);
    ExpectRect(full->WorldBounds(), {0, 0, 1920, 1080});
}

TEST_F(UiFixture, ScalerBlendsWidthAndHeightWithAnExplicitMatch)
{
    Screen::SetSize(1536, 2048);
    Canvas* canvas = MakeCanvas();
    CanvasScaler* scaler = canvas->Scaler();
    scaler->SetMatchWidthOrHeight(0.5f); // kept for when fitting is off
    // Fitting is still on, so the height ratio wins over the stored 0.5.
    EXPECT_NEAR(canvas->ScaleFactor(), 2048.0f / 1920.0f, 1e-4f);
    scaler->SetFitToScreen(false);
    // The blend is the geometric mean of the two ratios, sqrt(1.4222 × 1.0667) ≈ 1.232; an
    // arithmetic mean would give 1.244 and fail.
    EXPECT_NEAR(canvas->ScaleFactor(), std::sqrt((1536.0f / 1080.0f) * (2048.0f / 1920.0f)), 1e-4f);
    scaler->SetMatchWidthOrHeight(0.0f);
    EXPECT_NEAR(canvas->ScaleFactor(), 1536.0f / 1080.0f, 1e-4f);

    // A minimised window (no size) keeps the last factor rather than dividing by zero.
    EXPECT_NEAR(scaler->ComputeScaleFactor({0, 0}), 1536.0f / 1080.0f, 1e-4f);
}

struct SafeAreaCase
{
    int width, height;
    // In screen pixels from the bottom left. {0, 102, 1080, 2106} on a height of 2340 leaves 102
    // px free below and 132 px above.
    ScreenRect safe;
};

class SafeAreaAnchors : public UiFixture, public ::testing::WithParamInterface<SafeAreaCase>
{
};

TEST_P(SafeAreaAnchors, AnchorsFromTheSafeAreaCoverItExactly)
{
    const SafeAreaCase& c = GetParam();
    Screen::SetSize(c.width, c.height);
    Screen::SetSafeArea(c.safe);
    Canvas* canvas = MakeCanvas();
    ScreenRect area = Screen::SafeArea();
    glm::vec2 screen = Screen::Size();
    // Anchors are fractions of the parent, so the scale factor drops out: 102 / 2340 of the canvas
    // height is 102 px on the screen at any scale.
    RectTransform* rect = MakeRect("safe", *canvas, {area.x / screen.x, area.y / screen.y},
                                   {(area.x + area.width) / screen.x, (area.y + area.height) / screen.y},
                                   {0.5f, 0.5f}, {0, 0}, {0, 0});
    ExpectRect(rect->WorldBounds(), {c.safe.x, c.safe.y, c.safe.width, c.safe.height});
    // A bar pinned to the top of the safe area stays below the notch.
    RectTransform* bar = MakeRect("bar", *rect, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100});
    EXPECT_NEAR(bar->WorldBounds().YMax(), c.safe.y + c.safe.height, 0.01f);
    // The bar is 100 canvas units high, not pixels: 50 px at 540 × 1170 and 56.25 px at 2340 ×
    // 1080.
    EXPECT_NEAR(bar->WorldBounds().height, 100 * canvas->ScaleFactor(), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Notches, SafeAreaAnchors,
                         ::testing::Values(SafeAreaCase{1080, 2340, {0, 102, 1080, 2106}},
                                           SafeAreaCase{540, 1170, {0, 51, 540, 1053}},
                                           SafeAreaCase{2340, 1080, {132, 0, 2076, 1080}}));

TEST_F(UiFixture, ScreenPointsMapIntoRotatedAndScaledRectangles)
{
    Canvas* canvas = MakeCanvas();
    RectTransform* rect = MakeRect("r", *canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {200, 100});
    rect->GetTransform().SetLocalEulerAngles({0, 0, 90}); // the 200-wide side now points up
    glm::vec2 local;
    // The point lies (-50, 150) from the pivot at (540, 960). Undoing the quarter turn gives (150,
    // 50), inside 200 × 100. The point on the other side, (50, 150), turns into (150, -50) and
    // falls outside.
    ASSERT_TRUE(rect->ScreenPointToLocalPoint({540 - 50, 960 + 150}, local));
    EXPECT_NEAR(local.x, 150, 0.01f);
    EXPECT_NEAR(local.y, 50, 0.01f);
    EXPECT_TRUE(rect->ContainsScreenPoint({540 - 50, 960 + 150}));
    EXPECT_FALSE(rect->ContainsScreenPoint({540 + 50, 960 + 150}));
}

TEST_F(UiFixture, WorldPointsConvertThroughTheCameraToCanvasPoints)
{
    Screen::SetSize(540, 960);
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->GetTransform().SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetOrthographicSize(5);
    Canvas* canvas = MakeCanvas();

    struct Case
    {
        glm::vec3 world;
        glm::vec2 canvasPoint; // canvas units from the centre of the 1080 × 1920 canvas
    };
    // The orthographic size is half the view's height, so 10 world units cover 1920 canvas units,
    // or 192 each: -2.8125 × 192 = -540 and -2.5 × 192 = -480.
    for (Case c :
         {Case{{0, 0, 0}, {0, 0}}, Case{{0, 5, 0}, {0, 960}}, Case{{-2.8125f, -2.5f, 0}, {-540, -480}}})
    {
        glm::vec2 local;
        ASSERT_TRUE(CanvasUtility::WorldToCanvasPoint(camera, c.world, canvas->GetRectTransform(), local));
        EXPECT_NEAR(local.x, c.canvasPoint.x, 0.01f);
        EXPECT_NEAR(local.y, c.canvasPoint.y, 0.01f);
        glm::vec3 back;
        // A distance of 10 from the camera at z = -10 reaches the plane z = 0, where the points
        // started, so the round trip must return the same x and y.
        ASSERT_TRUE(CanvasUtility::CanvasToWorldPoint(camera, canvas->GetRectTransform(), local, 10, back));
        EXPECT_NEAR(back.x, c.world.x, 1e-4f);
        EXPECT_NEAR(back.y, c.world.y, 1e-4f);
    }
}
