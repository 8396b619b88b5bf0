/*
 * Checks where row, column and grid layout groups place their children and how a content size
 * fitter resizes the group itself. Each test builds a group with children, sets its options and
 * calls Canvas::ForceUpdateCanvases, which has to come before the checks because the layout is
 * applied there. After a later change to the options or the size, the tests call it again. Cell
 * then turns world bounds into offsets from the group's top left, so the expected numbers can be
 * added up from padding, sizes and spacing.
 */
#include "UiFixture.h"

#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/VerticalLayoutGroup.h"

#include <gmock/gmock.h>

using namespace Orchardine::Platform;
using Orchardine::Testing::UiFixture;

namespace
{
class LayoutGroupTest : public UiFixture
{
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        canvas = MakeCanvas();
    }

    // A group rectangle with its bottom left at the screen's bottom left.
    RectTransform* MakeGroup(glm::vec2 size)
    {
        return MakeRect("group", *canvas, {0, 0}, {0, 0}, {0, 0}, {0, 0}, size);
    }

    // A negative width stands for "not given". With both left out, the child gets no
    // LayoutElement; with one given, the other is passed on as -1, and the row test's total
    // flexible width of 1 relies on such values not being summed.
    RectTransform* MakeChild(RectTransform& group, glm::vec2 size, float preferredWidth = -1,
                             float flexibleWidth = -1)
    {
        RectTransform* child =
            MakeRect("child", group, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
        if (preferredWidth >= 0 || flexibleWidth >= 0)
        {
            auto* element = Add<LayoutElement>(*child);
            element->SetPreferredWidth(preferredWidth);
            element->SetFlexibleWidth(flexibleWidth);
        }
        return child;
    }

    // Bounds relative to the group's top left, y downward, as a layout designer reads them.
    static glm::vec4 Cell(const RectTransform& group, const RectTransform& child)
    {
        UIRect g = group.WorldBounds(), c = child.WorldBounds();
        // World y grows upward, so the offset from the top is the difference of the upper edges: a
        // group top at 400 and a child top at 280 give 120.
        return {c.x - g.x, g.YMax() - c.YMax(), c.width, c.height};
    }

    Canvas* canvas = nullptr;
};

// Compares the four components with a tolerance of 0.01, since layout results are sums and
// divisions of floats.
MATCHER_P(CellIs, expected, "")
{
    for (int i = 0; i < 4; ++i)
        if (std::abs(arg[i] - expected[i]) > 0.01f) return false;
    return true;
}
} // namespace

TEST_F(LayoutGroupTest, RowGivesFlexibleChildrenTheFreeSpace)
{
    RectTransform* group = MakeGroup({500, 100});
    auto* row = Add<HorizontalLayoutGroup>(*group);
    row->SetPadding({10, 10, 5, 5});
    row->SetSpacing(20);
    // With forced expansion off, spare width goes to children that ask for it through a flexible
    // width, here just the middle one.
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);
    RectTransform* a = MakeChild(*group, {1, 1}, 100);
    RectTransform* b = MakeChild(*group, {1, 1}, 50, 1);
    RectTransform* c = MakeChild(*group, {1, 1}, 80);
    Canvas::ForceUpdateCanvases();
    // 500 - 20 padding - 40 spacing - 230 preferred leaves 210 for the flexible child.
    EXPECT_THAT(Cell(*group, *a), CellIs(glm::vec4(10, 5, 100, 0)));
    // Starts at 10 + 100 + 20 = 130 and is 50 preferred plus 210 spare = 260 wide. The height of 0
    // follows from the children naming no preferred height while height expansion is off; their
    // own 1 × 1 size does not count.
    EXPECT_THAT(Cell(*group, *b), CellIs(glm::vec4(130, 5, 260, 0)));
    EXPECT_THAT(Cell(*group, *c), CellIs(glm::vec4(410, 5, 80, 0)));
    // 20 padding + 40 spacing + 100 + 50 + 80; the spare width is not part of the preferred size.
    EXPECT_NEAR(row->PreferredWidth(), 290, 0.01f);
    EXPECT_NEAR(row->FlexibleWidth(), 1, 0.01f);

    // Squeezed below the preferred widths, children shrink towards their minimum (0 here).
    group->SetSizeDelta({20 + 40 + 115, 100});
    Canvas::ForceUpdateCanvases();
    // 115 units are left for 230 preferred, so each child gets half of its preferred width: 50
    // here and 40 for the last one.
    EXPECT_NEAR(a->Size().x, 50, 0.01f);
    EXPECT_NEAR(c->Size().x, 40, 0.01f);
}

TEST_F(LayoutGroupTest, ColumnWithoutSizeControlAlignsFixedChildren)
{
    RectTransform* group = MakeGroup({300, 400});
    auto* column = Add<VerticalLayoutGroup>(*group);
    // Without size control the group moves the children but leaves their own sizes alone.
    column->SetChildControlWidth(false);
    column->SetChildControlHeight(false);
    column->SetChildForceExpandWidth(false);
    column->SetChildForceExpandHeight(false);
    column->SetSpacing(10);
    column->SetChildAlignment(TextAnchor::MiddleCenter);
    RectTransform* a = MakeChild(*group, {100, 50});
    RectTransform* b = MakeChild(*group, {200, 100});
    Canvas::ForceUpdateCanvases();
    // 160 tall content centred in 400: starts 120 from the top.
    EXPECT_THAT(Cell(*group, *a), CellIs(glm::vec4(100, 120, 100, 50)));
    // The wider child is centred by itself: (300 - 200) / 2 = 50. Its top is 120 + 50 + 10 = 180.
    EXPECT_THAT(Cell(*group, *b), CellIs(glm::vec4(50, 180, 200, 100)));

    column->SetReverseArrangement(true);
    Canvas::ForceUpdateCanvases();
    // The second child now comes first and takes the start of the block at 120; the block itself
    // stays centred.
    EXPECT_THAT(Cell(*group, *b), CellIs(glm::vec4(50, 120, 200, 100)));
}

TEST_F(LayoutGroupTest, SkipsInactiveAndIgnoredChildren)
{
    RectTransform* group = MakeGroup({300, 300});
    auto* column = Add<VerticalLayoutGroup>(*group);
    column->SetChildControlHeight(false);
    column->SetChildForceExpandHeight(false);
    RectTransform* hidden = MakeChild(*group, {100, 100});
    hidden->GetGameObject().SetActive(false);
    RectTransform* ignored = MakeChild(*group, {100, 100});
    Add<LayoutElement>(*ignored)->SetIgnoreLayout(true);
    // An arbitrary position that the layout must leave as it is, checked below.
    ignored->SetAnchoredPosition({7, 7});
    RectTransform* placed = MakeChild(*group, {100, 100});
    Canvas::ForceUpdateCanvases();
    // Neither of the two earlier children, each 100 tall, may push this one down.
    EXPECT_NEAR(Cell(*group, *placed).y, 0, 0.01f);
    EXPECT_EQ(ignored->AnchoredPosition(), glm::vec2(7, 7));
    // One counted child of 100; the hidden and the ignored one add nothing.
    EXPECT_NEAR(column->PreferredHeight(), 100, 0.01f);
}

struct GridCase
{
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    GridLayoutGroup::Corner corner;
    GridLayoutGroup::StartAxis axis;
    GridLayoutGroup::Constraint constraint;
    int count;
    // One entry per child in creation order; the test indexes it up to count.
    std::vector<glm::vec2> cells; // top-left offsets of the children
};

class GridLayout : public LayoutGroupTest, public ::testing::WithParamInterface<GridCase>
{
};

TEST_P(GridLayout, FillsCellsFromTheStartCorner)
{
    const GridCase& c = GetParam();
    // 230 less 10 padding leaves 220: two cells and a gap need 210, three would need 320. This
    // width is what gives the flexible grid its two columns.
    RectTransform* group = MakeGroup({230, 300});
    auto* grid = Add<GridLayoutGroup>(*group);
    grid->SetCellSize({100, 50});
    // Columns therefore start at 5 and 5 + 100 + 10 = 115, rows at 10 and 10 + 50 + 20 = 80.
    grid->SetSpacing({10, 20});
    grid->SetPadding({5, 5, 10, 10});
    grid->SetStartCorner(c.corner);
    grid->SetStartAxis(c.axis);
    grid->SetConstraint(c.constraint);
    grid->SetConstraintCount(2);
    std::vector<RectTransform*> children;
    for (int i = 0; i < c.count; ++i)
        children.push_back(MakeChild(*group, {1, 1}));
    Canvas::ForceUpdateCanvases();
    for (int i = 0; i < c.count; ++i)
    {
        glm::vec4 cell = Cell(*group, *children[i]);
        EXPECT_NEAR(cell.x, c.cells[i].x, 0.01f) << i;
        EXPECT_NEAR(cell.y, c.cells[i].y, 0.01f) << i;
        // The cell size replaces the child's own 1 × 1 size.
        EXPECT_NEAR(cell.z, 100, 0.01f);
        EXPECT_NEAR(cell.w, 50, 0.01f);
    }
}

// From the lower right, the first child goes to the last used row at 80, not to the bottom of the
// 300 tall group, and the third wraps upward to 10. With a vertical start axis the first two
// children fill the left column before the third opens the next one.
INSTANTIATE_TEST_SUITE_P(Corners, GridLayout,
                         ::testing::Values(GridCase{"TwoColumnsFromTopLeft",
                                                    GridLayoutGroup::Corner::UpperLeft,
                                                    GridLayoutGroup::StartAxis::Horizontal,
                                                    GridLayoutGroup::Constraint::FixedColumnCount,
                                                    3,
                                                    {{5, 10}, {115, 10}, {5, 80}}},
                                           GridCase{"FromLowerRight",
                                                    GridLayoutGroup::Corner::LowerRight,
                                                    GridLayoutGroup::StartAxis::Horizontal,
                                                    GridLayoutGroup::Constraint::FixedColumnCount,
                                                    3,
                                                    {{115, 80}, {5, 80}, {115, 10}}},
                                           GridCase{"ColumnsFirst",
                                                    GridLayoutGroup::Corner::UpperLeft,
                                                    GridLayoutGroup::StartAxis::Vertical,
                                                    GridLayoutGroup::Constraint::FixedRowCount,
                                                    3,
                                                    {{5, 10}, {5, 80}, {115, 10}}},
                                           GridCase{"FlexibleFitsTwoAcross",
                                                    GridLayoutGroup::Corner::UpperLeft,
                                                    GridLayoutGroup::StartAxis::Horizontal,
                                                    GridLayoutGroup::Constraint::Flexible,
                                                    4,
                                                    {{5, 10}, {115, 10}, {5, 80}, {115, 80}}}),
                         [](const auto& info) { return info.param.name; });

TEST_F(LayoutGroupTest, FitterSizesContentToItsLayout)
{
    // Anchored along the whole top edge with the pivot at the top: the width follows the parent,
    // and the height of 10 is a placeholder that the fitter must replace.
    RectTransform* content = MakeRect("content", *canvas, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 10});
    auto* column = Add<VerticalLayoutGroup>(*content);
    column->SetPadding({0, 0, 15, 25});
    column->SetSpacing(10);
    column->SetChildControlHeight(true);
    column->SetChildForceExpandHeight(false);
    for (float height : {100.0f, 60.0f, 40.0f})
    {
        RectTransform* row = MakeChild(*content, {0, 0});
        Add<LayoutElement>(*row)->SetPreferredHeight(height);
    }
    Add<ContentSizeFitter>(*content)->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    Canvas::ForceUpdateCanvases();
    // Padding, three rows and two gaps add up to 260.
    EXPECT_NEAR(content->Size().y, 15 + 100 + 10 + 60 + 10 + 40 + 25, 0.01f);
    EXPECT_NEAR(content->Size().x, 1080, 0.01f); // stretched across, children fill the width
    // Because the pivot is at the top, the content grows downward and its upper edge stays at the
    // screen's top.
    EXPECT_NEAR(content->WorldBounds().YMax(), 1920, 0.01f);
}
