#pragma once

#include "core/startup/InitModule.h"

#include <memory>
#include <string>
#include <vector>

namespace Orchardine
{
// The authored list of init modules, in the order they run; a null entry is an empty slot. With it
// go the settings of the kits the start-up object carries.
class ProjectInitSettings
{
public:
    std::vector<std::unique_ptr<InitModule>> modules;
    // The cloud save back end's base address; empty keeps the saves on this device only.
    std::string cloudApiUrl;

    const std::vector<std::unique_ptr<InitModule>>& Modules() const { return modules; }

    // Runs every module's InitAsync, one after another, with the log lines of start-up. Start it on
    // the runner component: the modules' routines run as its children.
    Platform::Routine InitAsync(Platform::GameObject& owner);
    void Unload();
};

} // namespace Orchardine
