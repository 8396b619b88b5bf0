#pragma once

#include <glm/vec2.hpp>

#include <optional>

namespace Orchardine
{

// Plays like a sensible player, through taps on the screen (the same input path as the mouse):
// picks uncovered tiles by the autoplay policy, presses a power-up's button when no safe tile is
// left (buying more with coins when none is left of it) and, on the menu, win and loss pages, presses what a
// player presses to go on (out of lives, it refills them with coins or waits for one to come back). Call Tick
// once per frame, after the frame's input began.
class AutoplayBot
{
public:
    static constexpr double TAP_INTERVAL = 0.45; // seconds of main-loop time between taps

    void Tick();
    int Taps() const { return taps; }
    // Where the bot would tap now (screen pixels, bottom-left origin), or none: for a driver that
    // taps by other means (the browser page's test).
    std::optional<glm::vec2> ChooseTap() const;
    // The button of the power-up the policy picks when no safe tap is left, or none.
    static std::optional<glm::vec2> PowerUpTap();

private:
    double nextTapAt = 1.0;
    bool releasePending = false;
    glm::vec2 pressedAt{0.0f};
    int taps = 0;
};

} // namespace Orchardine
