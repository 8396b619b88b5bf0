/*
 * Holds the busy and selected state and marks the button for redrawing on every write, even one
 * that repeats the current value.
 */
#include "modules/power_ups/PUBehavior.h"

#include "modules/power_ups/PUSettings.h"

namespace Orchardine
{

void PUBehavior::SetIsBusy(bool value)
{
    isBusy = value;
    isDirty = true;
}

void PUBehavior::SetIsSelected(bool value)
{
    isSelected = value;
    isDirty = true;
    // Raised last, so a listener reading IsSelected or IsDirty already sees the new state.
    SelectStateChanged.Invoke(value);
}

void PUBehavior::OnSelected()
{
    SetIsSelected(true);
}

void PUBehavior::OnDeselected()
{
    SetIsSelected(false);
}

std::string PUBehavior::GetFloatingMessage()
{
    return settings ? settings->floatingMessage : std::string();
}

} // namespace Orchardine
