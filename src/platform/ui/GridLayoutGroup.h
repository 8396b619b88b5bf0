/*
 * Holds the settings of a grid and declares the four layout steps that read them. The setters only
 * store their values, which take effect when the steps next run. Sizes are calculated before cells
 * are placed, and the horizontal step of each pair comes before the vertical one.
 */
#pragma once

#include "platform/ui/LayoutGroup.h"

namespace Orchardine::Platform
{

// Places its children in a grid of equal cells, filling rows (or columns) from a start corner.
// Without a constraint the grid has as many columns as fit the width.
class GridLayoutGroup : public LayoutGroup
{
public:
    enum class Corner
    {
        UpperLeft,
        UpperRight,
        LowerLeft,
        LowerRight
    };
    // The direction filled first: with three columns, Horizontal puts the fourth child at the
    // start of the second row, whereas Vertical finishes a column before it begins the next.
    enum class StartAxis
    {
        Horizontal,
        Vertical
    };
    enum class Constraint
    {
        Flexible,
        FixedColumnCount,
        FixedRowCount
    };

    glm::vec2 CellSize() const { return cellSize; }
    void SetCellSize(glm::vec2 value) { cellSize = value; }
    glm::vec2 Spacing() const { return spacing; }
    void SetSpacing(glm::vec2 value) { spacing = value; }
    Corner StartCorner() const { return startCorner; }
    void SetStartCorner(Corner value) { startCorner = value; }
    StartAxis GetStartAxis() const { return startAxis; }
    void SetStartAxis(StartAxis value) { startAxis = value; }
    Constraint GetConstraint() const { return constraint; }
    void SetConstraint(Constraint value) { constraint = value; }
    int ConstraintCount() const { return constraintCount; }
    // The count is used as a divisor, so it is kept at 1 or more; the Flexible constraint ignores
    // it.
    void SetConstraintCount(int value) { constraintCount = value < 1 ? 1 : value; }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

protected:
    glm::vec2 cellSize{100.0f, 100.0f};
    glm::vec2 spacing{0.0f, 0.0f};
    Corner startCorner = Corner::UpperLeft;
    StartAxis startAxis = StartAxis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

private:
    int CellsThatFit(int axis) const;
};

} // namespace Orchardine::Platform
