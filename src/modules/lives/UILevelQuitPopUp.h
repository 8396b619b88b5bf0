#pragma once

#include "core/runtime/Callbacks.h"
#include "core/ui/UIPage.h"
#include "platform/core/WeakRef.h"

#include <vector>

namespace Orchardine
{
namespace Platform
{
class Button;
}

// Asks before leaving a level costs the life at stake. Shown only when a life is at stake (and
// infinite mode is off); otherwise the caller hears "leave" at once.
class UILevelQuitPopUp : public UIPage
{
public:
    // Authored
    Platform::WeakRef<Platform::Button> backgroundImage; // a tap on the dimmed screen closes it
    Platform::WeakRef<Platform::Button> closeSmallButton;
    Platform::WeakRef<Platform::Button> confirmButton;

    // `onPageClosed` hears true when the player confirmed (or nothing was at stake), false when
    // the player stayed.
    static void Show(SimpleBoolCallback onPageClosed);

    bool IsPopup() const override { return true; }
    void Init() override;
    void OnShow() override { NotifyOpened(); }
    void OnHide() override { NotifyClosed(); }

private:
    void Close(bool confirmed);

    std::vector<SimpleBoolCallback> pageClosed;
};

} // namespace Orchardine
