/*
 * Supplies the recipe for the ribbon behind a flying tile: the template carries a callback that
 * adds a trail renderer to the root object and sets its lifetime, widths and colours.
 */
#include "game/level/dock/DockTrail.h"

#include "platform/core/GameObject.h"
#include "platform/render/TrailRenderer.h"

namespace Orchardine
{

Platform::ObjectTemplate DockTrail::Template()
{
    return Platform::ObjectTemplate(NAME,
                                    [](Platform::GameObject& root)
                                    {
                                        auto* trail = root.AddComponent<Platform::TrailRenderer>();
                                        trail->SetTime(TIME);
                                        trail->SetStartWidth(START_WIDTH);
                                        trail->SetEndWidth(END_WIDTH);
                                        trail->SetStartColor(Platform::Color(1.0f, 0.98f, 0.88f, 0.6f));
                                        // Alpha falls from 0.6 to 0 as the width falls from 0.5 to
                                        // 0.04, so the tail fades out without a hard edge.
                                        trail->SetEndColor(Platform::Color(1.0f, 0.86f, 0.5f, 0.0f));
                                        trail->SetMinVertexDistance(0.03f);
                                    });
}

} // namespace Orchardine
