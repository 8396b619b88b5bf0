/*
 * Supplies the switch and the two log texts for the base class, whose task ends as Skipped with
 * the switch on or off.
 */
#pragma once

#include "core/startup/ConsentTaskBehavior.h"

namespace Orchardine
{

// The tracking-permission request.
class ATTTaskBehavior : public ConsentTaskBehavior
{
public:
    bool isATTEnabled = true;

protected:
    bool IsEnabled() const override { return isATTEnabled; }
    std::string MissingKitMessage() const override
    {
        return "[Loading] ATT package has not been imported. Skipping task.";
    }
    std::string DisabledMessage() const override { return "[Loading]: ATT is disabled, skipping task."; }
};

} // namespace Orchardine
