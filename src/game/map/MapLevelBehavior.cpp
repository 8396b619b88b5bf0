/*
 * Draws the three looks of a level button through one shared helper. Each look passes its colours
 * and two flags to Apply, which sets every part it finds whether on or off, so changing the look
 * leaves nothing behind from the previous one.
 */
#include "game/map/MapLevelBehavior.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Orchardine
{

void MapLevelBehavior::InitOpen()
{
    Apply(colors.openedText, colors.openedCircle, true, false);
}

void MapLevelBehavior::InitClose()
{
    Apply(colors.closedText, colors.closedCircle, false, false);
}

void MapLevelBehavior::InitCurrent()
{
    Apply(colors.reachedText, colors.reachedCircle, true, true);
}

void MapLevelBehavior::Apply(const Platform::Color& text, const Platform::Color& circle, bool tappable,
                             bool current)
{
    if (Platform::Text* number = levelNumber.Get()) number->SetColor(text);
    if (Platform::Image* image = innerCircle.Get()) image->SetColor(circle);
    // Switching off the control's whole object removes its rim along with the taps.
    if (Platform::Button* tap = button.Get()) tap->GetGameObject().SetActive(tappable);
    if (Platform::GameObject* marker = currentMarker.Get()) marker->SetActive(current);
    if (Platform::GameObject* lock = lockMarker.Get()) lock->SetActive(!tappable);
}

} // namespace Orchardine
