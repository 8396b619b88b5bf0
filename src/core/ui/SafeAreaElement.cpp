/*
 * Registers its rectangle with the safe area adapter while the component is enabled, and forces a
 * new fit when its page is switched on.
 */
#include "core/ui/SafeAreaElement.h"

#include "core/ui/SafeAreaAdapter.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace Orchardine
{

void SafeAreaElement::Init(UIPage& /*page*/)
{
    initialized = true; // the adapter exists from the pages' initialisation on
    if (IsActiveAndEnabled()) SafeAreaAdapter::RegisterRectTransform(GetComponent<Platform::RectTransform>());
}

void SafeAreaElement::OnPageStateChanged(bool state)
{
    if (state) SafeAreaAdapter::Refresh(true);
}

void SafeAreaElement::OnEnable()
{
    // Before Init the adapter may not exist yet, so enabling does nothing then; Init registers an
    // element that is already enabled.
    if (initialized) SafeAreaAdapter::RegisterRectTransform(GetComponent<Platform::RectTransform>());
}

void SafeAreaElement::OnDisable()
{
    if (initialized) SafeAreaAdapter::UnregisterRectTransform(GetComponent<Platform::RectTransform>());
}

} // namespace Orchardine
