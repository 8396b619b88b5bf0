#pragma once

#include "platform/ui/Graphic.h"

namespace Orchardine::Platform
{

// An interface picture, drawn whole or filled in part (`fillAmount` 0..1).
class Image : public Graphic
{
public:
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float value) { fillAmount = value < 0 ? 0 : (value > 1 ? 1 : value); }

protected:
    float fillAmount = 1.0f;
};

} // namespace Orchardine::Platform
