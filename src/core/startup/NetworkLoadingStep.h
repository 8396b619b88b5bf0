/*
 * Fits the connectivity probe to the loading-step interface; being a component of the start-up
 * object is what lets the loading routine find it.
 */
#pragma once

#include "core/startup/ILoadingStep.h"
#include "core/startup/NetworkConnection.h"
#include "platform/core/Component.h"

namespace Orchardine
{

// The blocking connectivity check of start-up.
class NetworkLoadingStep : public Platform::Component, public ILoadingStep
{
public:
    std::string LoadingMessage() const override { return "Checking connection.."; }
    std::string ErrorMessage() const override { return "Connection error"; }
    Platform::Routine Execute(Initializer& initializer, SimpleBoolCallback onCompleted) override;

private:
    NetworkConnection connection;
};

} // namespace Orchardine
