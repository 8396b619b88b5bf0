/*
 * Hands stereo frames from a pushing thread to a popping one through a ring whose state is just
 * head and size; the write position is derived from them. One mutex guards both ends, and one
 * condition variable serves Pop's wait for frames as well as WaitUntilEmpty's wait for none, so
 * changes are announced to all waiters. Push does not wait for room but gives up the oldest
 * frames, while Pop waits a limited time and pads with silence.
 */
#include "platform/audio/AudioFrameQueue.h"

#include <algorithm>
#include <stdexcept>

namespace Orchardine::Platform
{

AudioFrameQueue::AudioFrameQueue(std::size_t capacityFrames) : ring(2 * capacityFrames, 0.0f)
{
    if (capacityFrames == 0) throw std::invalid_argument("AudioFrameQueue: capacity must be positive");
}

std::size_t AudioFrameQueue::Push(const float* frames, std::size_t count)
{
    // Read without the lock, since the ring keeps its size after construction.
    const std::size_t capacity = Capacity();
    std::size_t dropped = 0;
    // Keeps only the newest frames of an oversized push: with capacity 4 and count 6, the first 2
    // are skipped and count becomes 4, so the copies below cannot overrun the ring.
    if (count > capacity)
    {
        dropped = count - capacity;
        frames += 2 * dropped;
        count = capacity;
    }
    {
        std::lock_guard lock(mutex);
        if (size + count > capacity)
        {
            std::size_t over = size + count - capacity;
            head = (head + over) % capacity;
            size -= over;
            dropped += over;
        }
        std::size_t tail = (head + size) % capacity;
        // The copy splits at the ring's end: with capacity 8, tail 6 and count 5, 2 frames go to
        // the end and 3 to the start.
        std::size_t first = std::min(count, capacity - tail);
        std::copy(frames, frames + 2 * first, ring.begin() + static_cast<std::ptrdiff_t>(2 * tail));
        std::copy(frames + 2 * first, frames + 2 * count, ring.begin());
        size += count;
    }
    changed.notify_all();
    return dropped;
}

std::size_t AudioFrameQueue::Pop(float* out, std::size_t count, std::chrono::milliseconds wait)
{
    const std::size_t capacity = Capacity();
    std::size_t taken = 0;
    {
        std::unique_lock lock(mutex);
        // Without the min, a request larger than the ring could never be met and would wait out
        // its full time.
        changed.wait_for(lock, wait, [&] { return closed || size >= std::min(count, capacity); });
        taken = std::min(count, size);
        std::size_t first = std::min(taken, capacity - head);
        auto from = ring.begin() + static_cast<std::ptrdiff_t>(2 * head);
        std::copy(from, from + static_cast<std::ptrdiff_t>(2 * first), out);
        std::copy(ring.begin(), ring.begin() + static_cast<std::ptrdiff_t>(2 * (taken - first)),
                  out + 2 * first);
        head = (head + taken) % capacity;
        size -= taken;
    }
    std::fill(out + 2 * taken, out + 2 * count, 0.0f);
    changed.notify_all();
    return taken;
}

void AudioFrameQueue::Close()
{
    {
        std::lock_guard lock(mutex);
        closed = true;
    }
    changed.notify_all();
}

bool AudioFrameQueue::WaitUntilEmpty(std::chrono::milliseconds limit)
{
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, limit, [&] { return size == 0; });
}

std::size_t AudioFrameQueue::Size() const
{
    std::lock_guard lock(mutex);
    return size;
}

} // namespace Orchardine::Platform
