#pragma once

#include "game/level/scaler/Offset.h"

#include <glm/vec2.hpp>

namespace Orchardine
{

// Where the board's field and the dock stand on a screen. The dock rests on its panel near the
// bottom, above the room kept for the buttons under it; the field runs from below the top bar to
// just above the panel. On a wide screen both keep to a phone-like column in the middle, so that the
// slots (an eighth of the field's width) stay small enough for the dock to fit under the board.
class BoardLayout
{
public:
    static constexpr float TOP_MARGIN = 0.13f;        // of the view's height: the top bar
    static constexpr float SIDE_MARGIN = 0.03f;       // of the view's width, at least
    static constexpr float MAX_COLUMN_ASPECT = 0.75f; // width ÷ height of the column on a wide screen
    // Of the view's height, free under the panel: the power-up buttons over a banner's height.
    static constexpr float BELOW_DOCK = 0.16f;
    static constexpr float ABOVE_DOCK = 0.03f; // of the view's height, between panel and field
    static constexpr int SLOTS = 7;
    static constexpr float PANEL_PADDING_IN_SLOTS = 0.6f; // panel width beyond the row of slots
    static constexpr float PANEL_HEIGHT_IN_SLOTS = 1.45f;

    struct Result
    {
        Offset fieldOffset;     // for the board scaler
        float dockY = 0;        // the dock's centre, world units, the view centred on 0
        glm::vec2 slotSize{0};  // what the board scaler will make of the field
        glm::vec2 panelSize{0}; // the panel behind the slots
    };

    // For a view `viewHeight` world units high with width ÷ height `aspect`, and the tiles' shape.
    static Result Fit(float viewHeight, float aspect, glm::vec2 tileShape);
    // The panel behind a row of `slots` slots (eight with the extra slot).
    static glm::vec2 PanelSize(glm::vec2 slotSize, int slots = SLOTS)
    {
        return {slotSize.x * (float(slots) + PANEL_PADDING_IN_SLOTS), slotSize.y * PANEL_HEIGHT_IN_SLOTS};
    }
};

} // namespace Orchardine
