#pragma once

#include "core/startup/InitModule.h"

#include <memory>
#include <vector>

namespace Orchardine
{
// The authored list of init modules, in the order they run; a null entry is an empty slot.
class ProjectInitSettings
{
public:
    std::vector<std::unique_ptr<InitModule>> modules;

    const std::vector<std::unique_ptr<InitModule>>& Modules() const { return modules; }

    // Runs every module's InitAsync, one after another, with the log lines of start-up. Start it on
    // the runner component: the modules' routines run as its children.
    Platform::Routine InitAsync(Platform::GameObject& owner);
    void Unload();
};

} // namespace Orchardine
