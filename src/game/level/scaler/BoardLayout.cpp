/*
 * Works from the screen's width to the slot size, then stacks the dock panel and the field's lower
 * edge up from the bottom of the view.
 */
#include "game/level/scaler/BoardLayout.h"

#include "game/level/scaler/LevelScaler.h"

#include <algorithm>

namespace Orchardine
{

BoardLayout::Result BoardLayout::Fit(float viewHeight, float aspect, glm::vec2 tileShape)
{
    Result result;
    float viewWidth = viewHeight * aspect;
    float side = SIDE_MARGIN;
    // For height 10 and aspect 1.5 the width is 15 and each side takes 0.25, leaving 7.5, which is
    // 0.75 of the height. Narrow views give a negative value and keep SIDE_MARGIN.
    if (viewWidth > 0)
        side = std::max(SIDE_MARGIN, 0.5f * (1.0f - MAX_COLUMN_ASPECT * viewHeight / viewWidth));
    result.fieldOffset = Offset{side, side, TOP_MARGIN, 0.0f};

    // The slots depend on the field's width only, so the bottom margin can follow from them.
    LevelScaler::Field field = LevelScaler::CalculateField(viewHeight, aspect, result.fieldOffset);
    result.slotSize = LevelScaler::CalculateSlotSize(field.size.x, tileShape);
    result.panelSize = PanelSize(result.slotSize);
    float bottom = -0.5f * viewHeight;
    result.dockY = bottom + BELOW_DOCK * viewHeight + 0.5f * result.panelSize.y;
    float fieldBottom = result.dockY + 0.5f * result.panelSize.y + ABOVE_DOCK * viewHeight;
    // Turned back into a share of the height: a field bottom at −2.1 in a view 10 high gives 0.29.
    result.fieldOffset.bottom = viewHeight > 0 ? (fieldBottom - bottom) / viewHeight : 0.0f;
    return result;
}

} // namespace Orchardine
