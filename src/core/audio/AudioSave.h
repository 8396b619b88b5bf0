#pragma once

#include "core/audio/AudioType.h"

#include <vector>

namespace Orchardine
{

// The player's volumes, one entry per audio type that was ever set; kept under the key "audio".
class AudioSave
{
public:
    struct VolumeData
    {
        Orchardine::AudioType AudioType = Orchardine::AudioType::Sound;
        float Volume = 1.0f;
    };

    std::vector<VolumeData> VolumeDatas;

    // The stored volume of `type`, or `fallback` when none is stored.
    float GetVolume(Orchardine::AudioType type, float fallback = 1.0f) const;
    // Stores the volume of `type`, adding an entry when there is none.
    void SetVolume(Orchardine::AudioType type, float volume);

    void OnBeforeSave() {}
};

} // namespace Orchardine
