#pragma once

#include "platform/core/Component.h"

namespace Orchardine::Platform
{

// An orthographic camera: `orthographicSize` is half the visible height in world units.
class Camera : public Component
{
public:
    float OrthographicSize() const { return orthographicSize; }
    void SetOrthographicSize(float value) { orthographicSize = value; }

protected:
    float orthographicSize = 5.0f;
};

} // namespace Orchardine::Platform
