/*
 * Checks how the view is shared between the board and the dock below it, first as rules over six
 * screen shapes and then as numbers for one phone. The margins from BoardLayout::Fit go straight
 * into LevelScaler::CalculateField, so the two are tested as a pair: the field those margins leave
 * must clear the dock panel. Positions are world units with the origin at the middle of the view.
 */
#include "game/level/scaler/BoardLayout.h"
#include "game/level/scaler/LevelScaler.h"

#include <gtest/gtest.h>

using namespace Orchardine;

namespace
{
struct ScreenCase
{
    const char* name;
    float width, height; // pixels
};
class BoardLayoutFit : public ::testing::TestWithParam<ScreenCase>
{
};
} // namespace

TEST_P(BoardLayoutFit, PutsTheDockInViewUnderTheBoardAndTheBoardUnderTheTopBar)
{
    // The height stays fixed and the aspect alone varies: a 540 × 960 phone gives a view 5.625
    // wide.
    const float viewHeight = 10.0f;
    const float aspect = GetParam().width / GetParam().height;
    const float viewWidth = viewHeight * aspect;
    BoardLayout::Result layout = BoardLayout::Fit(viewHeight, aspect, {1.0f, 1.0f});
    LevelScaler::Field field = LevelScaler::CalculateField(viewHeight, aspect, layout.fieldOffset);

    // Compared exactly: the panel is sized from these slots, so both sides must reach the same
    // figure from the same field width.
    EXPECT_EQ(layout.slotSize, LevelScaler::CalculateSlotSize(field.size.x, {1.0f, 1.0f}))
        << "the slots the board scaler will make";
    float panelTop = layout.dockY + 0.5f * layout.panelSize.y;
    float panelBottom = layout.dockY - 0.5f * layout.panelSize.y;
    EXPECT_LE(0.5f * layout.panelSize.x, 0.5f * viewWidth) << "the panel is in view";
    EXPECT_GE(panelBottom, -0.5f * viewHeight + BoardLayout::BELOW_DOCK * viewHeight - 1e-4f)
        << "room for the buttons under the dock";
    float fieldBottom = field.center.y - 0.5f * field.size.y;
    float fieldTop = field.center.y + 0.5f * field.size.y;
    EXPECT_GE(fieldBottom, panelTop + 1e-4f) << "the board stands clear of the dock";
    // Half the height less the margin: a margin of 0.1 would put the edge at 5 × 0.8 = 4, one unit
    // below the top.
    EXPECT_NEAR(fieldTop, 0.5f * viewHeight * (1.0f - 2.0f * BoardLayout::TOP_MARGIN), 1e-4f);
    EXPECT_GT(field.size.y, 0.5f * viewHeight) << "most of the height is the board's";
    EXPECT_NEAR(field.center.x, 0.0f, 1e-4f) << "centred";
    EXPECT_LE(field.size.x, BoardLayout::MAX_COLUMN_ASPECT * viewHeight + 1e-4f)
        << "a column on wide screens";
}
INSTANTIATE_TEST_SUITE_P(Screens, BoardLayoutFit,
                         ::testing::Values(ScreenCase{"Phone", 540, 960}, ScreenCase{"TallPhone", 720, 1560},
                                           ScreenCase{"Tablet", 600, 800}, ScreenCase{"Square", 800, 800},
                                           ScreenCase{"Landscape", 1280, 720},
                                           ScreenCase{"WideDesktop", 2560, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BoardLayout, APhoneScreenKeepsItsSideMarginsAndTheDockTwoThirdsDown)
{
    BoardLayout::Result layout = BoardLayout::Fit(10.0f, 540.0f / 960.0f, {1.0f, 1.0f});
    EXPECT_FLOAT_EQ(layout.fieldOffset.left, BoardLayout::SIDE_MARGIN);
    EXPECT_FLOAT_EQ(layout.fieldOffset.right, BoardLayout::SIDE_MARGIN);
    EXPECT_NEAR(layout.dockY, -2.92f, 0.05f);
    // A fraction of the height: 0.286 puts the board's lower edge at −5 + 2.86 = −2.14, above the
    // dock's centre line.
    EXPECT_NEAR(layout.fieldOffset.bottom, 0.286f, 0.01f);
    EXPECT_NEAR(BoardLayout::PanelSize(layout.slotSize, 8).x - BoardLayout::PanelSize(layout.slotSize).x,
                layout.slotSize.x, 1e-5f)
        << "the extra slot widens the panel by one slot";
}
