#pragma once

namespace Orchardine
{

// The two volume groups of the audio module; the numbers are stored in the audio save.
enum class AudioType : int
{
    Music = 0,
    Sound = 1
};

inline constexpr AudioType ALL_AUDIO_TYPES[] = {AudioType::Music, AudioType::Sound};

} // namespace Orchardine
