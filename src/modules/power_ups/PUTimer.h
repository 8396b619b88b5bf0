#pragma once

#include "core/runtime/Callbacks.h"
#include "core/tween/TweenCase.h"

#include <memory>
#include <string>
#include <vector>

namespace Orchardine
{

// A running countdown that a power-up shows on its button (GetTimer): `duration` seconds from its
// creation, after which the completion callback fires.
class PUTimer
{
public:
    // Starts the countdown now; `onCompleted` (may be none) fires once it has run out.
    PUTimer(float duration, SimpleCallback onCompleted);
    ~PUTimer();
    PUTimer(const PUTimer&) = delete;
    PUTimer& operator=(const PUTimer&) = delete;

    float Duration() const { return duration; }
    double StartTime() const { return startTime; }
    bool IsActive() const { return isActive; }
    // Progress from 0 to 1.
    float State() const;
    // The seconds left, rounded to whole seconds ("F0").
    std::string Seconds() const;

    void Pause();
    void Resume();
    // Attaches `callback` to the running countdown, or calls it at once when it has run out.
    void OnCompleted(SimpleCallback callback);
    // Stops the countdown; its callbacks no longer fire.
    void Disable();

private:
    void Complete();

    float duration;
    double startTime;
    // The completion callbacks, shared with the delay so that it never outlives them.
    std::shared_ptr<std::vector<SimpleCallback>> callbacks = std::make_shared<std::vector<SimpleCallback>>();
    TweenCase::Ptr tweenCase;
    bool isActive = true;
    bool completed = false;
};

} // namespace Orchardine
