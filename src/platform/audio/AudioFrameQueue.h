#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <vector>

namespace Orchardine::Platform
{

// Stereo float frames handed from the main loop to the audio device's thread, oldest first, up to a
// fixed capacity: when the device falls further behind than that, the oldest frames give way.
// Thread-safe: one thread pushes, another pops.
class AudioFrameQueue
{
public:
    explicit AudioFrameQueue(std::size_t capacityFrames);

    // Appends `count` frames (2 x count floats); returns how many older frames were dropped for them.
    std::size_t Push(const float* frames, std::size_t count);
    // Fills `out` with `count` frames, waiting up to `wait` until that many are queued; what has not
    // come by then, or once the queue is closed and empty, is silence. Returns the frames taken.
    std::size_t Pop(float* out, std::size_t count, std::chrono::milliseconds wait);
    // From now on Pop takes what is queued without waiting for more.
    void Close();
    // Waits until every queued frame was taken, for at most `limit`; whether it was.
    bool WaitUntilEmpty(std::chrono::milliseconds limit);
    std::size_t Size() const;
    std::size_t Capacity() const { return ring.size() / 2; }

private:
    mutable std::mutex mutex;
    std::condition_variable changed;
    std::vector<float> ring; // 2 floats a frame
    std::size_t head = 0;    // the oldest queued frame
    std::size_t size = 0;    // queued frames
    bool closed = false;
};

} // namespace Orchardine::Platform
