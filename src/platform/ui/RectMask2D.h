#pragma once

#include "platform/core/Component.h"

namespace Orchardine::Platform
{

// Clips everything below it to its rectangle (screen-aligned bounds): graphics outside are cut or
// left out, and the pointer does not reach them there.
class RectMask2D : public Component
{
};

} // namespace Orchardine::Platform
