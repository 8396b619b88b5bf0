/*
 * An abstract interface for messages shown for a given duration and for a panel that is shown,
 * reworded and hidden by separate calls.
 */
#pragma once

#include <string>

namespace Orchardine
{

// Toasts and the blocking loading panel.
class ISystemMessage
{
public:
    virtual ~ISystemMessage() = default;
    virtual void Init() = 0;
    virtual void ShowMessage(const std::string& message, float duration) = 0;
    virtual void ShowLoadingPanel() = 0;
    virtual void ChangeLoadingMessage(const std::string& message) = 0;
    virtual void HideLoadingPanel() = 0;
};

} // namespace Orchardine
