/*
 * Keeps the audio state in one heap-allocated State that exists from Init to Unload; apart from
 * Init, the static functions test that pointer before they touch anything. Init takes the volumes
 * from the save, adds the components to the owner, loads the clips and then starts the music by
 * name. Sounds go straight to the audio backend with a gain fixed at the call, while music runs
 * through a single source whose level is recomputed when the Music volume changes. Volume changes
 * flow from SetVolume into the state, the save record, the music source, the save callback and
 * last the event.
 */
#include "core/audio/AudioController.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/WavReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/WeakRef.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <system_error>
#include <utility>

namespace Orchardine
{

// The transparent comparators let clips be looked up by string_view without building a string. The
// two components belong to the owner object, so they are held weakly and tested at each use.
struct AudioController::State
{
    std::map<std::string, Platform::AudioClipPtr, std::less<>> clips;
    std::set<std::string, std::less<>> reportedMissing;
    std::shared_ptr<AudioSave> save;
    SimpleCallback saveRequired;
    float volumes[2] = {1.0f, 1.0f};
    Platform::WeakRef<Platform::AudioSource> musicSource;
    Platform::WeakRef<Platform::AudioListener> listener;
    // The track's own level, kept apart from the Music volume so that SetVolume can rebuild the
    // product. A track at 0.5 under a Music volume of 0.8 plays at 0.4; lowering Music to 0.5
    // gives 0.25.
    float musicTrackVolume = 1.0f;
};

std::unique_ptr<AudioController::State> AudioController::instance;

namespace
{

void LogNotInitialized()
{
    Platform::Log::Error("[Audio Controller]: Not initialized.");
}

// The finite test comes first because std::clamp would let NaN through, and a NaN volume would
// never equal itself in SetVolume's check for no change. So 1.5 becomes 1, -2 becomes 0, and NaN
// or infinity becomes 0.
float ClampVolume(float volume)
{
    return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

int Index(AudioType type)
{
    return type == AudioType::Music ? 0 : 1;
}

} // namespace

void AudioController::Init(Platform::GameObject& owner, const AudioSettings& settings,
                           std::shared_ptr<AudioSave> save, SimpleCallback saveRequired)
{
    // A second Init first removes the old music source and listener, so the owner does not collect
    // duplicates.
    if (instance) Unload();
    instance = std::make_unique<State>();
    State& state = *instance;
    state.save = save ? std::move(save) : std::make_shared<AudioSave>();
    state.saveRequired = std::move(saveRequired);
    for (AudioType type : ALL_AUDIO_TYPES)
        state.volumes[Index(type)] = ClampVolume(state.save->GetVolume(type, 1.0f));

    state.musicSource = owner.AddComponent<Platform::AudioSource>();
    state.listener = owner.AddComponent<Platform::AudioListener>();

    // Clips must be registered before the music is looked up by name, and the volumes and source
    // above must be ready before PlayMusic uses them.
    if (!settings.soundsFolder.empty()) LoadClips(settings.soundsFolder);
    if (!settings.musicClip.empty())
        if (auto clip = GetClip(settings.musicClip)) PlayMusic(clip, settings.musicVolume);
}

void AudioController::Unload()
{
    if (!instance) return;
    // Needs the instance, as do the two component lookups, so the reset comes last.
    StopMusic();
    if (auto* source = instance->musicSource.Get()) Platform::GameObject::Destroy(source);
    if (auto* listener = instance->listener.Get()) Platform::GameObject::Destroy(listener);
    instance.reset();
}

bool AudioController::IsInitialized()
{
    return instance != nullptr;
}

void AudioController::RegisterClip(std::string name, Platform::AudioClipPtr clip)
{
    if (!instance) return LogNotInitialized();
    if (!clip) return;
    // Must run before the next line moves the name away.
    instance->reportedMissing.erase(name);
    instance->clips[std::move(name)] = std::move(clip);
}

int AudioController::LoadClips(const std::filesystem::path& folder)
{
    if (!instance)
    {
        LogNotInitialized();
        return 0;
    }
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
    {
        Platform::Log::Error("[Audio Controller]: Sounds folder '" + folder.string() + "' not found.");
        return 0;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file() &&
            (entry.path().extension() == ".wav" || entry.path().extension() == ".ogg"))
            files.push_back(entry.path());
    // Directory iteration has no fixed order. Sorting makes the result repeatable when two files
    // share a stem: the later path replaces the earlier clip, though both add to the count.
    std::sort(files.begin(), files.end());
    int loaded = 0;
    for (const auto& file : files)
    {
        auto result = Platform::WavReader::ReadFile(file);
        if (!result.clip)
        {
            Platform::Log::Error("[Audio Controller]: Could not load clip " + result.error);
            continue;
        }
        RegisterClip(file.stem().string(), result.clip);
        ++loaded;
    }
    return loaded;
}

Platform::AudioClipPtr AudioController::GetClip(std::string_view name)
{
    if (!instance)
    {
        LogNotInitialized();
        return nullptr;
    }
    auto found = instance->clips.find(name);
    if (found != instance->clips.end()) return found->second;
    // emplace reports true only when the name was not in the set yet, which limits the warning to
    // the first miss.
    if (instance->reportedMissing.emplace(name).second)
        Platform::Log::Warning("[Audio Controller]: Clip '" + std::string(name) + "' is not registered.");
    return nullptr;
}

std::vector<std::string> AudioController::ClipNames()
{
    std::vector<std::string> names;
    if (!instance) return names;
    for (const auto& [name, clip] : instance->clips)
        names.push_back(name);
    return names;
}

void AudioController::PlaySound(const Platform::AudioClipPtr& clip, float volume, float pitch,
                                float /*minimumRepeatDelay*/)
{
    if (!instance) return LogNotInitialized();
    if (!clip) return;
    // A volume of 0.5 with the Sound volume at 0.4 gives a gain of 0.2. SetVolume does not revisit
    // sounds already handed to the backend.
    float gain = ClampVolume(volume) * instance->volumes[Index(AudioType::Sound)];
    if (gain <= 0.0f) return;
    Platform::AudioOutput::Backend().Play(clip, {gain, pitch, false});
}

void AudioController::PlaySound(std::string_view clipName, float volume, float pitch,
                                float minimumRepeatDelay)
{
    if (!instance) return LogNotInitialized();
    PlaySound(GetClip(clipName), volume, pitch, minimumRepeatDelay);
}

void AudioController::PlayMusic(const Platform::AudioClipPtr& clip, float volume)
{
    if (!instance) return LogNotInitialized();
    Platform::AudioSource* source = instance->musicSource.Get();
    if (!source || !clip) return;
    instance->musicTrackVolume = ClampVolume(volume);
    source->SetClip(clip);
    source->SetLoop(true);
    source->SetVolume(instance->musicTrackVolume * instance->volumes[Index(AudioType::Music)]);
    source->Play();
}

void AudioController::StopMusic()
{
    if (!instance) return LogNotInitialized();
    if (auto* source = instance->musicSource.Get()) source->Stop();
}

Platform::AudioSource* AudioController::MusicSource()
{
    return instance ? instance->musicSource.Get() : nullptr;
}

void AudioController::SetVolume(AudioType type, float volume)
{
    if (!instance) return LogNotInitialized();
    float value = ClampVolume(volume);
    float& current = instance->volumes[Index(type)];
    // Compares the clamped value, so asking for 3.0 while the volume is 1 neither writes to the
    // save nor raises the event.
    if (current == value) return;
    current = value;
    instance->save->SetVolume(type, value);
    if (type == AudioType::Music)
        if (auto* source = instance->musicSource.Get()) source->SetVolume(instance->musicTrackVolume * value);
    if (instance->saveRequired) instance->saveRequired();
    // Raised last, so that listeners calling GetVolume or reading the save already see the new
    // value.
    VolumeChanged.Invoke(type, value);
}

float AudioController::GetVolume(AudioType type)
{
    if (!instance)
    {
        LogNotInitialized();
        return 0.0f;
    }
    return instance->volumes[Index(type)];
}

bool AudioController::IsAudioTypeActive(AudioType type)
{
    return GetVolume(type) > 0.0f;
}

} // namespace Orchardine
