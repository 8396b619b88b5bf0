#pragma once

#include "core/runtime/Callbacks.h"
#include "platform/core/Routine.h"

#include <string>

namespace Orchardine
{

class Initializer;

// A blocking step of start-up (the connectivity check); repeated on the player's retry.
class ILoadingStep
{
public:
    virtual ~ILoadingStep() = default;
    virtual std::string LoadingMessage() const = 0;
    virtual std::string ErrorMessage() const = 0;
    // Reports success or failure once through `onCompleted`.
    virtual Platform::Routine Execute(Initializer& initializer, SimpleBoolCallback onCompleted) = 0;
};

} // namespace Orchardine
