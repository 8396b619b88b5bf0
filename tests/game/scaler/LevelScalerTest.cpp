/*
 * Checks the arithmetic that turns a camera view into a playing field, and the field into slot
 * sizes, tile sizes and cell positions. The first tests call the static calculations directly with
 * small tables of numbers. The later ones run the component, where Init must come first: it reads
 * the camera and sets the field, and Recalculate then fits the layers' grids into that field. The
 * resulting sizes are read through the class, not through an instance.
 */
#include "game/level/data/ElementPosition.h"
#include "game/level/scaler/LevelScaler.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace Orchardine;
using Orchardine::Testing::EngineFixture;

namespace
{
// Near 10, the largest value compared here, neighbouring floats lie about 1e-6 apart, so this
// leaves room for a few rounding steps.
constexpr float EPS = 1e-5f;

void ExpectVec(glm::vec2 actual, glm::vec2 expected)
{
    EXPECT_NEAR(actual.x, expected.x, EPS);
    EXPECT_NEAR(actual.y, expected.y, EPS);
}

void ExpectVec(glm::vec3 actual, glm::vec3 expected)
{
    EXPECT_NEAR(actual.x, expected.x, EPS);
    EXPECT_NEAR(actual.y, expected.y, EPS);
    EXPECT_NEAR(actual.z, expected.z, EPS);
}
} // namespace

TEST(LevelScalerField, CentredViewWithoutMargins)
{
    // The width follows from the height: 10 × 0.5 = 5.
    LevelScaler::Field field = LevelScaler::CalculateField(10.0f, 0.5f, {});
    ExpectVec(field.center, {0, 0});
    ExpectVec(field.size, {5, 10});
}

TEST(LevelScalerField, MarginsAreFractionsOfTheirSide)
{
    // A 10 × 10 view: left edge −4, right 3, bottom −2, top 4.
    LevelScaler::Field field = LevelScaler::CalculateField(10.0f, 1.0f, Offset{0.1f, 0.2f, 0.1f, 0.3f});
    // Uneven margins shift the centre to the midpoint of the edges: (−4 + 3) ÷ 2 = −0.5 and (−2 +
    // 4) ÷ 2 = 1.
    ExpectVec(field.center, {-0.5f, 1.0f});
    ExpectVec(field.size, {7, 6});
}

struct AspectCase
{
    glm::vec2 shape;
    glm::vec2 size;
    glm::vec2 expected;
};
class LevelScalerAspect : public ::testing::TestWithParam<AspectCase>
{
};
TEST_P(LevelScalerAspect, SmallerSideTakesTheTileShape)
{
    ExpectVec(LevelScaler::ApplyTileAspect(GetParam().size, GetParam().shape), GetParam().expected);
}
// A shape of 1 × 1.2 cuts x to 0.6 ÷ 1.2 = 0.5, and 2 × 1 cuts y to 0.6 ÷ 2 = 0.3. A square shape
// changes nothing, so 0.7 × 0.4 stays as uneven as it came.
INSTANTIATE_TEST_SUITE_P(Table, LevelScalerAspect,
                         ::testing::Values(AspectCase{{1, 1.2f}, {0.6f, 0.6f}, {0.5f, 0.6f}},
                                           AspectCase{{2, 1}, {0.6f, 0.6f}, {0.6f, 0.3f}},
                                           AspectCase{{3, 3}, {0.6f, 0.6f}, {0.6f, 0.6f}},
                                           AspectCase{{1, 1}, {0.7f, 0.4f}, {0.7f, 0.4f}}));

struct SlotCaseRow
{
    float fieldWidth;
    glm::vec2 shape;
    glm::vec2 expected;
};
class LevelScalerSlot : public ::testing::TestWithParam<SlotCaseRow>
{
};
TEST_P(LevelScalerSlot, EighthOfTheFieldClamped)
{
    ExpectVec(LevelScaler::CalculateSlotSize(GetParam().fieldWidth, GetParam().shape), GetParam().expected);
}
// A field 16 wide gives 16 ÷ 8 = 2, cut to the upper limit of 1.8; one 2 wide gives 0.25, raised
// to 0.4. In the last row 4 ÷ 8 = 0.5, the shape makes x 0.25 and the limit lifts it to 0.4, so
// the slot no longer has the 1 × 2 shape.
INSTANTIATE_TEST_SUITE_P(Table, LevelScalerSlot,
                         ::testing::Values(SlotCaseRow{5, {1, 1}, {0.625f, 0.625f}},
                                           SlotCaseRow{9, {1, 1}, {1.125f, 1.125f}},
                                           SlotCaseRow{16, {1, 1}, {1.8f, 1.8f}},
                                           SlotCaseRow{2, {1, 1}, {0.4f, 0.4f}},
                                           // the aspect shrinks x first, then the clamp lifts it
                                           SlotCaseRow{4, {1, 2}, {0.4f, 0.5f}}));

struct TileCase
{
    glm::vec2 field;
    glm::ivec2 cells;
    float maxTileSize;
    glm::vec2 expected;
};
class LevelScalerTile : public ::testing::TestWithParam<TileCase>
{
};
TEST_P(LevelScalerTile, LargestTileThatFits)
{
    const TileCase& c = GetParam();
    ExpectVec(LevelScaler::CalculateTileSize(c.field, c.cells, c.maxTileSize, {1, 1}), c.expected);
}
// The smaller of width per column and height per row wins: 5 ÷ 8 = 0.625 beats 10 ÷ 10 = 1 in the
// first row, and 3 ÷ 3 = 1 beats 6 ÷ 3 = 2 in the last. A negative field would give a negative
// tile, hence the floor at 0.
INSTANTIATE_TEST_SUITE_P(Table, LevelScalerTile,
                         ::testing::Values(TileCase{{5, 10}, {8, 10}, 1.5f, {0.625f, 0.625f}},
                                           TileCase{{5, 10}, {2, 2}, 1.5f, {1.5f, 1.5f}},  // capped
                                           TileCase{{-1, 10}, {4, 4}, 1.5f, {0, 0}},       // raised to 0
                                           TileCase{{6, 3}, {3, 3}, 1.5f, {1.0f, 1.0f}})); // height binds

class LevelScalerComponent : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        Platform::Screen::SetSize(500, 1000); // aspect 0.5
        auto* cameraObject = Platform::GameObject::Create("Main Camera");
        camera = cameraObject->AddComponent<Platform::Camera>();
        // The orthographic size is half the view's height, so the view is 10 high and, at aspect
        // 0.5, 5 wide.
        camera->SetOrthographicSize(5.0f);
        scaler = Platform::GameObject::Create("Level")->AddComponent<LevelScaler>();
        scaler->camera = camera;
    }

    Platform::Camera* camera = nullptr;
    LevelScaler* scaler = nullptr;
};

TEST_F(LevelScalerComponent, InitSetsFieldAndSlotFromTheCamera)
{
    scaler->Init();
    ExpectVec(scaler->LevelFieldCenter(), {0, 0});
    ExpectVec(scaler->LevelFieldSize(), {5, 10});
    ExpectVec(LevelScaler::SlotSize(), {0.625f, 0.625f});

    // The slot size is shared through the class, so a second Init has to overwrite the figure left
    // by the first: 9 ÷ 8 = 1.125.
    Platform::Screen::SetSize(900, 1000);
    scaler->Init();
    ExpectVec(scaler->LevelFieldSize(), {9, 10});
    ExpectVec(LevelScaler::SlotSize(), {1.125f, 1.125f});
}

TEST_F(LevelScalerComponent, RecalculateSizesLayersAndPlacesCells)
{
    scaler->Init();
    LayerSizes sizes;
    sizes.even = {8, 10};
    sizes.odd = {7, 9};
    sizes.isEvenLayerBigger = true;
    scaler->Recalculate(sizes, 2);

    ExpectVec(LevelScaler::TileSize(), {0.625f, 0.625f});
    // Cells times tile size: 7 × 0.625 = 4.375 and 9 × 0.625 = 5.625 for the odd grid, 8 and 10
    // cells for the even one.
    ExpectVec(LevelScaler::OddLevelSize(), {4.375f, 5.625f});
    ExpectVec(LevelScaler::EvenLevelSize(), {5.0f, 6.25f});

    // With two layers the bottom one (1) is even and the top one (0) odd.
    ExpectVec(LevelScaler::GetPosition(ElementPosition(0, 0, 1)), {0.3125f - 2.5f, 0.3125f - 3.125f, 1});
    // A cell's centre is half a tile in from the grid's corner, and the corner is half the grid's
    // size from the field's centre: 0.3125 − 2.5 = −2.1875 in x. The layer index becomes z.
    ExpectVec(LevelScaler::GetPosition(ElementPosition(0, 0, 0)), {0.3125f - 2.1875f, 0.3125f - 2.8125f, 0});
    // The grids are centred on each other: the odd grid's first cell sits half a cell in.
    glm::vec3 evenCorner = LevelScaler::GetPosition(ElementPosition(0, 0, 1));
    glm::vec3 oddCorner = LevelScaler::GetPosition(ElementPosition(0, 0, 0));
    EXPECT_NEAR(oddCorner.x - evenCorner.x, 0.3125f, EPS);
    EXPECT_NEAR(oddCorner.y - evenCorner.y, 0.3125f, EPS);
    // The last cell of the even grid mirrors the first.
    ExpectVec(LevelScaler::GetPosition(ElementPosition(7, 9, 1)), {2.5f - 0.3125f, 3.125f - 0.3125f, 1});
}

TEST_F(LevelScalerComponent, SmallerOddLayerBindsWhenItIsTheBiggerOne)
{
    scaler->Init();
    LayerSizes sizes;
    sizes.even = {3, 3};
    sizes.odd = {4, 20};
    sizes.isEvenLayerBigger = false;
    scaler->Recalculate(sizes, 3);
    ExpectVec(LevelScaler::TileSize(), {0.5f, 0.5f}); // 10 ÷ 20 rows binds, not the 3 × 3 layer
}

TEST_F(LevelScalerComponent, WithoutAnAssignedCameraTheMainCameraServes)
{
    scaler->camera = nullptr;
    // Differs from the screen's 0.5, so a field 9 wide shows that the camera's own aspect was
    // used.
    camera->SetAspect(0.9f);
    scaler->Init();
    ExpectVec(scaler->LevelFieldSize(), {9, 10});
    EXPECT_FALSE(log.Contains("[LevelScaler]"));
}

TEST_F(LevelScalerComponent, MissingCameraIsReported)
{
    scaler->camera = nullptr;
    // With no camera assigned and none marked as main, Init has nothing to fall back on.
    camera->SetMain(false);
    scaler->Init();
    EXPECT_TRUE(log.Contains("[LevelScaler]: No camera"));
    ExpectVec(scaler->LevelFieldSize(), {0, 0});
    // The field is 0 wide, yet the lower limit still applies, so the slots do not shrink to
    // nothing.
    ExpectVec(LevelScaler::SlotSize(), {0.4f, 0.4f});
}
