#pragma once

#include "platform/core/Component.h"

namespace Orchardine::Platform
{

// A source of sound in the scene (the music source and sound-effect voices).
class AudioSource : public Component
{
public:
    float Volume() const { return volume; }
    void SetVolume(float value) { volume = value; }

protected:
    float volume = 1.0f;
};

} // namespace Orchardine::Platform
