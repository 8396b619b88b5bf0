#pragma once

#include "core/runtime/Callbacks.h"

namespace Orchardine
{

// The full-screen layer the overlay shows over everything for transitions. Show and Hide animate
// over `duration` seconds of real time and then run their callback.
class IOverlayPanel
{
public:
    virtual ~IOverlayPanel() = default;
    virtual bool IsActive() const = 0;
    virtual void Init() = 0;
    virtual void Clear() = 0;
    virtual void Show(float duration, SimpleCallback onCompleted) = 0;
    virtual void Hide(float duration, SimpleCallback onCompleted) = 0;
    // Switches the panel on or off at once.
    virtual void SetState(bool state) = 0;
    // Shows or hides the panel's loading indicator.
    virtual void SetLoadingState(bool state) = 0;
};

} // namespace Orchardine
