#include "platform/audio/SdlAudioBackend.h"

#include "platform/core/Log.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <utility>

namespace Orchardine::Platform
{

namespace
{
constexpr std::size_t BLOCK_FRAMES = 4096;
// How long the audio thread waits for the game's next frame before it plays silence. Long enough
// for a slow frame, so that the written sound keeps the game's timeline.
constexpr std::chrono::milliseconds FRAME_WAIT{5000};
// How long closing waits for the device to play what is still queued.
constexpr std::chrono::milliseconds DRAIN_LIMIT{1500};
} // namespace

// Holds SDL's device lock on the device's clock, where the audio thread mixes; on the game's clock
// the mixer belongs to the main loop alone and nothing is locked.
class SdlAudioBackend::Lock
{
public:
    explicit Lock(const SdlAudioBackend& backend)
        : device(backend.clock == AudioClock::Device ? backend.device : 0)
    {
        if (device != 0) SDL_LockAudioDevice(device);
    }
    ~Lock()
    {
        if (device != 0) SDL_UnlockAudioDevice(device);
    }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    SDL_AudioDeviceID device;
};

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(AudioClock clock, std::string& error)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        error = std::string("cannot start SDL audio: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend(clock));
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
    if (clock == AudioClock::Game)
    {
        backend->queue =
            std::make_unique<AudioFrameQueue>(static_cast<std::size_t>(QUEUE_SECONDS * obtained.freq));
        backend->block.resize(2 * BLOCK_FRAMES);
    }
    SDL_PauseAudioDevice(backend->device, 0);
    return backend;
}

SdlAudioBackend::~SdlAudioBackend()
{
    if (device == 0) return;
    if (queue)
    {
        // Closing the device waits for the audio thread, which must not be waiting for a frame.
        queue->Close();
        queue->WaitUntilEmpty(DRAIN_LIMIT);
    }
    SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::Callback(void* user, Uint8* stream, int length)
{
    auto* self = static_cast<SdlAudioBackend*>(user);
    std::size_t frames = static_cast<std::size_t>(length) / (2 * sizeof(float));
    auto* out = reinterpret_cast<float*>(stream);
    if (self->queue)
        self->queue->Pop(out, frames, FRAME_WAIT);
    else
        self->mixer.Mix(out, frames);
}

VoiceId SdlAudioBackend::Play(AudioClipPtr clip, VoiceSettings settings)
{
    Lock lock(*this);
    return mixer.Play(std::move(clip), settings);
}

void SdlAudioBackend::SetVolume(VoiceId voice, float volume)
{
    Lock lock(*this);
    mixer.SetVolume(voice, volume);
}

void SdlAudioBackend::SetPitch(VoiceId voice, float pitch)
{
    Lock lock(*this);
    mixer.SetPitch(voice, pitch);
}

void SdlAudioBackend::Stop(VoiceId voice)
{
    Lock lock(*this);
    mixer.Stop(voice);
}

void SdlAudioBackend::StopAll()
{
    Lock lock(*this);
    mixer.StopAll();
}

bool SdlAudioBackend::IsPlaying(VoiceId voice) const
{
    Lock lock(*this);
    return mixer.IsPlaying(voice);
}

void SdlAudioBackend::SetPaused(bool value)
{
    paused = value;
    // On the game's clock the audio thread may be waiting for a frame while it holds SDL's lock, so
    // only the device's clock pauses the device itself.
    if (clock == AudioClock::Device) SDL_PauseAudioDevice(device, value ? 1 : 0);
}

void SdlAudioBackend::Advance(double seconds)
{
    if (!queue || !(seconds > 0)) return;
    owedFrames += seconds * mixer.OutputRate();
    // A frame's time in frames is a whole number but for rounding (1/60 s x 48000 Hz).
    auto frames = static_cast<std::size_t>(owedFrames + 1e-6);
    owedFrames -= static_cast<double>(frames);
    std::size_t dropped = 0;
    while (frames > 0)
    {
        std::size_t step = std::min(frames, BLOCK_FRAMES);
        if (paused)
            std::fill(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(2 * step), 0.0f);
        else
            mixer.Mix(block.data(), step);
        dropped += queue->Push(block.data(), step);
        frames -= step;
    }
    if (dropped > 0 && !droppedReported)
    {
        droppedReported = true;
        Log::Warning("[Audio]: The sound device falls behind the game's clock; its oldest sound is dropped.");
    }
}

std::string SdlAudioBackend::Name() const
{
    return "sdl:" + driver;
}

} // namespace Orchardine::Platform
