#pragma once

#include "core/audio/AudioType.h"
#include "core/save/GeneratedSaveKeyRegistration.h"
#include "core/save/ISaveObject.h"
#include "core/save/SaveField.h"

#include <vector>

namespace Orchardine
{

// The player's volumes, one entry per audio type that was ever set; kept under the key "audio"
// as {"VolumeDatas": [{"AudioType": 0, "Volume": 1.0}, ...]}.
class AudioSave : public ISaveObject
{
public:
    static constexpr const char* SaveTypeName = "Orchardine.AudioSave";

    struct VolumeData
    {
        Orchardine::AudioType AudioType = Orchardine::AudioType::Sound;
        float Volume = 1.0f;

        static constexpr auto Fields = SaveFieldList<VolumeData>(Field("AudioType", &VolumeData::AudioType),
                                                                 Field("Volume", &VolumeData::Volume));
    };

    std::vector<VolumeData> VolumeDatas;

    // The stored volume of `type`, or `fallback` when none is stored.
    float GetVolume(Orchardine::AudioType type, float fallback = 1.0f) const;
    // Stores the volume of `type`, adding an entry when there is none.
    void SetVolume(Orchardine::AudioType type, float volume);

    void OnBeforeSave() override {}

    static constexpr auto Fields = SaveFieldList<AudioSave>(Field("VolumeDatas", &AudioSave::VolumeDatas));
};

ORCHARDINE_REGISTER_SAVE_TYPE(AudioSave)

} // namespace Orchardine
