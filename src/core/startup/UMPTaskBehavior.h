/*
 * Supplies ConsentTaskBehavior with an enabled flag and two skip messages through overrides, and
 * keeps the form's settings in public fields. IsConsentGiven answers false whatever those settings
 * are.
 */
#pragma once

#include "core/startup/ConsentTaskBehavior.h"

#include <string>
#include <vector>

namespace Orchardine
{

// The numbers are written out, so reordering the names does not change them.
enum class UMPDebugGeography
{
    Disabled = 0,
    EEA = 1,
    NotEEA = 2
};

// The consent form.
class UMPTaskBehavior : public ConsentTaskBehavior
{
public:
    bool isUMPEnabled = true;
    bool umpTagForUnderAgeOfConsent = false;
    bool umpDebugMode = false;
    UMPDebugGeography umpDebugGeography = UMPDebugGeography::Disabled;
    std::vector<std::string> testDevices;

    // No consent kit: consent is never given through a form.
    bool IsConsentGiven() const { return false; }

protected:
    // The flag alone decides; the age and debug settings have no say.
    bool IsEnabled() const override { return isUMPEnabled; }
    std::string MissingKitMessage() const override { return "[Loading]: UMP SDK is missing, skipping task."; }
    std::string DisabledMessage() const override { return "[Loading]: UMP is disabled, skipping task."; }
};

} // namespace Orchardine
