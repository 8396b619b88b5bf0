/*
 * Connects the value tween to the position of a RectTransform. Read looks up the component and
 * keeps it weakly, and Write does nothing until Read has found one.
 */
#include "core/tween/AnchoredPositionTweenBehavior.h"

#include "platform/core/GameObject.h"

namespace Orchardine
{

bool AnchoredPositionTweenBehavior::Read(glm::vec2& value)
{
    rectTransform = GetComponent<Platform::RectTransform>();
    // Without a rectangle the value stays untouched and the result is false.
    if (Platform::RectTransform* rect = rectTransform.Get()) value = rect->AnchoredPosition();
    return rectTransform.IsAlive();
}

void AnchoredPositionTweenBehavior::Write(const glm::vec2& value)
{
    if (Platform::RectTransform* rect = rectTransform.Get()) rect->SetAnchoredPosition(value);
}

} // namespace Orchardine
