#pragma once

#include "platform/core/Component.h"

namespace Orchardine::Platform
{

// A transparency group: multiplies the alpha of every graphic below it (0..1) and can make the
// subtree non-interactable or let the pointer through it. With `ignoreParentGroups` the groups
// above it no longer count for its subtree.
class CanvasGroup : public Component
{
public:
    float Alpha() const { return alpha; }
    void SetAlpha(float value) { alpha = value; }
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    bool BlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }
    bool IgnoreParentGroups() const { return ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value) { ignoreParentGroups = value; }

    // Whether an object's groups let it be used: every enabled group above it (up to one that
    // ignores its parents) is interactable.
    static bool AllowsInteraction(const GameObject& object);

protected:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

} // namespace Orchardine::Platform
