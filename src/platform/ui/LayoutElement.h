#pragma once

#include "platform/core/Component.h"
#include "platform/ui/ILayoutElement.h"

namespace Orchardine::Platform
{

// Size wishes of an element inside a layout group; a negative value means none. They take
// precedence over what the element's graphics would ask for. `ignoreLayout` takes the element out
// of its parent's layout group altogether.
class LayoutElement : public Component, public ILayoutElement
{
public:
    float PreferredWidth() const override { return preferredWidth; }
    void SetPreferredWidth(float value) { preferredWidth = value; }
    float PreferredHeight() const override { return preferredHeight; }
    void SetPreferredHeight(float value) { preferredHeight = value; }
    float MinWidth() const override { return minWidth; }
    void SetMinWidth(float value) { minWidth = value; }
    float MinHeight() const override { return minHeight; }
    void SetMinHeight(float value) { minHeight = value; }
    float FlexibleWidth() const override { return flexibleWidth; }
    void SetFlexibleWidth(float value) { flexibleWidth = value; }
    float FlexibleHeight() const override { return flexibleHeight; }
    void SetFlexibleHeight(float value) { flexibleHeight = value; }
    bool IgnoreLayout() const { return ignoreLayout; }
    void SetIgnoreLayout(bool value) { ignoreLayout = value; }
    int LayoutPriority() const override { return layoutPriority; }
    void SetLayoutPriority(int value) { layoutPriority = value; }

protected:
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;
    bool ignoreLayout = false;
    int layoutPriority = 1;
};

} // namespace Orchardine::Platform
