#include "platform/audio/SdlAudioBackend.h"

#include <SDL2/SDL.h>

#include <utility>

namespace Orchardine::Platform
{

class SdlAudioBackend::Lock
{
public:
    explicit Lock(SDL_AudioDeviceID device) : device(device) { SDL_LockAudioDevice(device); }
    ~Lock() { SDL_UnlockAudioDevice(device); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    SDL_AudioDeviceID device;
};

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& error)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        error = std::string("cannot start SDL audio: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    SDL_AudioSpec wanted{};
    wanted.freq = 48000;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 512;
    wanted.callback = &SdlAudioBackend::Callback;
    wanted.userdata = backend.get();
    SDL_AudioSpec obtained{};
    // Opened paused: the callback does not run before SDL_PauseAudioDevice(device, 0).
    backend->device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (backend->device == 0)
    {
        error = std::string("cannot open an audio device: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    backend->mixer = AudioMixer(obtained.freq);
    const char* driver = SDL_GetCurrentAudioDriver();
    backend->driver = driver ? driver : "unknown";
    SDL_PauseAudioDevice(backend->device, 0);
    return backend;
}

SdlAudioBackend::~SdlAudioBackend()
{
    if (device == 0) return;
    SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::Callback(void* user, Uint8* stream, int length)
{
    auto* self = static_cast<SdlAudioBackend*>(user);
    std::size_t frames = static_cast<std::size_t>(length) / (2 * sizeof(float));
    self->mixer.Mix(reinterpret_cast<float*>(stream), frames);
}

VoiceId SdlAudioBackend::Play(AudioClipPtr clip, VoiceSettings settings)
{
    Lock lock(device);
    return mixer.Play(std::move(clip), settings);
}

void SdlAudioBackend::SetVolume(VoiceId voice, float volume)
{
    Lock lock(device);
    mixer.SetVolume(voice, volume);
}

void SdlAudioBackend::SetPitch(VoiceId voice, float pitch)
{
    Lock lock(device);
    mixer.SetPitch(voice, pitch);
}

void SdlAudioBackend::Stop(VoiceId voice)
{
    Lock lock(device);
    mixer.Stop(voice);
}

void SdlAudioBackend::StopAll()
{
    Lock lock(device);
    mixer.StopAll();
}

bool SdlAudioBackend::IsPlaying(VoiceId voice) const
{
    Lock lock(device);
    return mixer.IsPlaying(voice);
}

void SdlAudioBackend::SetPaused(bool paused)
{
    SDL_PauseAudioDevice(device, paused ? 1 : 0);
}

std::string SdlAudioBackend::Name() const
{
    return "sdl:" + driver;
}

} // namespace Orchardine::Platform
