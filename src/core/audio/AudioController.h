#pragma once

#include "core/audio/AudioSave.h"
#include "core/audio/AudioSettings.h"
#include "core/audio/AudioType.h"
#include "core/runtime/Callbacks.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Event.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Orchardine
{
namespace Platform
{
class AudioSource;
class GameObject;
} // namespace Platform

// Named clips, one music source and a volume per AudioType. Sound effects play through the
// current audio backend at their volume times the Sound volume; the music source plays at the
// track's volume times the Music volume. Volumes persist in the AudioSave. Used before Init, every
// operation logs "[Audio Controller]: Not initialized." and does nothing.
class AudioController
{
public:
    // Registers the clips of the sounds folder, adds the music source and the listener to `owner`,
    // reads the volumes from `save` (an own, unsaved record when none is given) and starts the
    // music. `saveRequired` runs whenever a volume changes.
    static void Init(Platform::GameObject& owner, const AudioSettings& settings,
                     std::shared_ptr<AudioSave> save = nullptr, SimpleCallback saveRequired = {});
    // Stops the music and forgets the clips; the controller is uninitialised again.
    static void Unload();
    static bool IsInitialized();

    // Adds or replaces the clip under `name`.
    static void RegisterClip(std::string name, Platform::AudioClipPtr clip);
    // Registers every readable *.wav of `folder`; a file that cannot be read is reported and skipped.
    // Returns the number of clips registered.
    static int LoadClips(const std::filesystem::path& folder);
    // The clip registered under `name`, or none (with a warning, once per name).
    static Platform::AudioClipPtr GetClip(std::string_view name);
    static std::vector<std::string> ClipNames();

    // Plays `clip` once at `volume` x the Sound volume and at `pitch`; none plays nothing.
    // `minimumRepeatDelay` is accepted and has no effect.
    static void PlaySound(const Platform::AudioClipPtr& clip, float volume = 1.0f, float pitch = 1.0f,
                          float minimumRepeatDelay = 0.0f);
    // The same for the clip registered under `clipName`.
    static void PlaySound(std::string_view clipName, float volume = 1.0f, float pitch = 1.0f,
                          float minimumRepeatDelay = 0.0f);

    // Loops `clip` on the music source at `volume` x the Music volume, replacing the current track.
    static void PlayMusic(const Platform::AudioClipPtr& clip, float volume = 1.0f);
    static void StopMusic();
    // The music source, or none before Init or after its object is gone.
    static Platform::AudioSource* MusicSource();

    // Sets the volume of `type` (kept within 0..1), stores it in the save, marks the save as required
    // and raises VolumeChanged; setting the volume it already has changes nothing.
    static void SetVolume(AudioType type, float volume);
    // The volume of `type`; 0 before Init.
    static float GetVolume(AudioType type);
    // Whether the volume of `type` is above 0.
    static bool IsAudioTypeActive(AudioType type);

    // Raised with the type and its new volume after every change.
    static inline Platform::Event<AudioType, float> VolumeChanged;

private:
    struct State;
    static std::unique_ptr<State> instance;
};

} // namespace Orchardine
