/*
 * Computes the size a grid asks for and then places its cells. The two Calculate methods turn the
 * child count and the constraint into columns and rows, and from these into a width and a height.
 * SetLayoutHorizontal gives every child its size, and SetLayoutVertical sets the positions on both
 * axes. Without a constraint the row count depends on the current width, so the width must be
 * settled before the vertical methods run.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Orchardine::Platform
{

namespace
{
int CeilDiv(int a, int b)
{
    return a / b + (a % b != 0 ? 1 : 0);
}
} // namespace

int GridLayoutGroup::CellsThatFit(int axis) const
{
    float step = cellSize[axis] + spacing[axis];
    // Cells that take no room would fit without limit; the callers clamp or divide this value, so
    // it does not reach the cell positions as a count.
    if (step <= 0) return INT_MAX;
    // n cells have only n - 1 gaps, so one extra spacing is added before dividing: 320 free units
    // with cells of 100 and spacing 10 give 330 / 110 = 3. The small extra keeps a rounding error
    // from losing an exact fit.
    float available = Rect().Size()[axis] - PaddingOnAxis(axis) + spacing[axis] + 0.001f;
    return std::max(1, int(std::floor(available / step)));
}

void GridLayoutGroup::CalculateLayoutInputHorizontal()
{
    LayoutGroup::CalculateLayoutInputHorizontal();
    int count = int(RectChildren().size());
    int minColumns = 1, preferredColumns = 1;
    if (constraint == Constraint::FixedColumnCount)
        minColumns = preferredColumns = constraintCount;
    else if (constraint == Constraint::FixedRowCount)
        minColumns = preferredColumns = std::max(1, CeilDiv(count, constraintCount));
    else
        preferredColumns = std::max(1, int(std::ceil(std::sqrt(float(count)))));
    // The last column has no gap after it: three columns of 100 with spacing 10 and padding 20
    // give 20 + 330 - 10 = 340.
    auto width = [&](int columns)
    { return padding.Horizontal() + (cellSize.x + spacing.x) * float(columns) - spacing.x; };
    SetLayoutInputForAxis(width(minColumns), width(preferredColumns), -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical()
{
    int count = int(RectChildren().size());
    int rows = 1;
    if (constraint == Constraint::FixedColumnCount)
        rows = std::max(1, CeilDiv(count, constraintCount));
    else if (constraint == Constraint::FixedRowCount)
        rows = constraintCount;
    else
        rows = std::max(1, CeilDiv(count, CellsThatFit(0)));
    float height = padding.Vertical() + (cellSize.y + spacing.y) * float(rows) - spacing.y;
    SetLayoutInputForAxis(height, height, -1.0f, 1);
}

void GridLayoutGroup::SetLayoutHorizontal()
{
    // Sizes only; SetLayoutVertical places the cells.
    for (RectTransform* child : RectChildren())
    {
        child->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        child->SetSizeDelta(cellSize);
    }
}

void GridLayoutGroup::SetLayoutVertical()
{
    const auto& children = RectChildren();
    int count = int(children.size());
    // Leaving early also keeps the upper bounds of the clamps below at 1 or more, as std::clamp
    // requires.
    if (count == 0) return;
    int columns = 1, rows = 1;
    if (constraint == Constraint::FixedColumnCount)
    {
        columns = constraintCount;
        if (count > columns) rows = CeilDiv(count, columns);
    }
    else if (constraint == Constraint::FixedRowCount)
    {
        rows = constraintCount;
        if (count > rows) columns = CeilDiv(count, rows);
    }
    else
    {
        columns = CellsThatFit(0);
        rows = CellsThatFit(1);
    }
    int perMainAxis, actualColumns, actualRows;
    if (startAxis == StartAxis::Horizontal)
    {
        perMainAxis = columns;
        // Only occupied columns and rows count towards the block that gets aligned: two children
        // in a row with room for five make a block two cells wide.
        actualColumns = std::clamp(columns, 1, count);
        actualRows = std::clamp(rows, 1, CeilDiv(count, perMainAxis));
    }
    else
    {
        perMainAxis = rows;
        actualRows = std::clamp(rows, 1, count);
        actualColumns = std::clamp(columns, 1, CeilDiv(count, perMainAxis));
    }
    glm::vec2 required(float(actualColumns) * cellSize.x + float(actualColumns - 1) * spacing.x,
                       float(actualRows) * cellSize.y + float(actualRows - 1) * spacing.y);
    glm::vec2 start(StartOffset(0, required.x), StartOffset(1, required.y));
    bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (int i = 0; i < count; ++i)
    {
        int x = startAxis == StartAxis::Horizontal ? i % perMainAxis : i / perMainAxis;
        int y = startAxis == StartAxis::Horizontal ? i / perMainAxis : i % perMainAxis;
        // Mirroring within the occupied cells changes the corner but keeps the fill order: with
        // three columns, child 5 is at x = 2, y = 1, and moves to x = 0 when filling from the
        // right.
        if (fromRight) x = actualColumns - 1 - x;
        if (fromBottom) y = actualRows - 1 - y;
        SetChildAlongAxis(*children[i], 0, start.x + (cellSize.x + spacing.x) * float(x), cellSize.x);
        SetChildAlongAxis(*children[i], 1, start.y + (cellSize.y + spacing.y) * float(y), cellSize.y);
    }
}

} // namespace Orchardine::Platform
