#pragma once

#include "platform/core/Component.h"

namespace Orchardine
{

// A scripted tutorial registered with the TutorialController.
class BaseTutorial : public Platform::Component
{
public:
    virtual void Init() {}
    virtual void StartTutorial() = 0;
    virtual void FinishTutorial() = 0;
    virtual void Unload() {}
    virtual bool IsFinished() const = 0;
};

} // namespace Orchardine
