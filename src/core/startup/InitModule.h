#pragma once

#include "platform/core/Routine.h"

#include <string>

namespace Orchardine
{
namespace Platform
{
class GameObject;
}

// An authored module that starts one subsystem at start-up. Modules run one at a time in the order
// of the init settings; a module's routine may take frames, and holds back the later modules.
class InitModule
{
public:
    virtual ~InitModule() = default;
    virtual std::string ModuleName() const = 0;
    // Initialises the module; `owner` is the start-up object, to which it may add components.
    virtual Platform::Routine InitAsync(Platform::GameObject& owner) = 0;
    // Called when the start-up object is destroyed.
    virtual void Unload() {}
};

} // namespace Orchardine
