/*
 * Adds the title to the base button's visuals, and leaves the caption alone when the settings are
 * not PUCustomSettings or no text is attached.
 */
#include "modules/power_ups/PUCustomUIBehavior.h"

#include "modules/power_ups/PUCustomSettings.h"
#include "platform/ui/Text.h"

namespace Orchardine
{

void PUCustomUIBehavior::ApplyVisuals()
{
    PUUIBehavior::ApplyVisuals();
    auto* custom = dynamic_cast<PUCustomSettings*>(Settings());
    if (Platform::Text* text = titleText.Get(); text && custom) text->SetText(custom->title);
}

} // namespace Orchardine
