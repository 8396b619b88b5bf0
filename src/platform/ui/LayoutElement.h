#pragma once

#include "platform/core/Component.h"

namespace Orchardine::Platform
{

// Size wishes of an element inside a layout group; a negative value means none.
class LayoutElement : public Component
{
public:
    float PreferredWidth() const { return preferredWidth; }
    void SetPreferredWidth(float value) { preferredWidth = value; }
    float PreferredHeight() const { return preferredHeight; }
    void SetPreferredHeight(float value) { preferredHeight = value; }

protected:
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
};

} // namespace Orchardine::Platform
