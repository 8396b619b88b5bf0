#include "game/level/dock/DockTrail.h"

#include "platform/core/GameObject.h"
#include "platform/render/SpriteRegistry.h"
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
                                        trail->SetStartColor(Platform::Color(1.0f, 0.96f, 0.82f, 0.7f));
                                        trail->SetEndColor(Platform::Color(1.0f, 0.85f, 0.45f, 0.0f));
                                        trail->SetMinVertexDistance(0.03f);
                                        trail->SetSprite(Platform::SpriteRegistry::Find(SPRITE));
                                    });
}

} // namespace Orchardine
