#pragma once

#include "platform/core/Component.h"

namespace Orchardine::Platform
{

// A transparency group: multiplies the alpha of every graphic below it and can block input.
class CanvasGroup : public Component
{
public:
    float Alpha() const { return alpha; }
    void SetAlpha(float value) { alpha = value; }
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    bool BlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }

protected:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

} // namespace Orchardine::Platform
