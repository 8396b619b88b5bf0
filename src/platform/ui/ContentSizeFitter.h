#pragma once

#include "platform/core/Component.h"
#include "platform/ui/ILayoutElement.h"

namespace Orchardine::Platform
{

// Sizes its own rectangle to what its content asks for (a layout group's or a text's minimum or
// preferred size), per axis.
class ContentSizeFitter : public Component, public ILayoutController
{
public:
    enum class FitMode
    {
        Unconstrained,
        MinSize,
        PreferredSize
    };

    FitMode HorizontalFit() const { return horizontalFit; }
    void SetHorizontalFit(FitMode value) { horizontalFit = value; }
    FitMode VerticalFit() const { return verticalFit; }
    void SetVerticalFit(FitMode value) { verticalFit = value; }

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
};

} // namespace Orchardine::Platform
