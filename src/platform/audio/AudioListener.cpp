/*
 * Passes the application's pause state to the current audio backend and, if destroyed while
 * paused, lets that backend go on.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioOutput.h"

namespace Orchardine::Platform
{

void AudioListener::OnApplicationPause(bool paused)
{
    AudioOutput::Backend().SetPaused(paused);
    pausedByUs = paused;
}

void AudioListener::OnDestroy()
{
    if (pausedByUs) AudioOutput::Backend().SetPaused(false);
    pausedByUs = false;
}

} // namespace Orchardine::Platform
