/*
 * Runs a watch loop that shows the popup and freezes the game when a probe fails, and a separate
 * retry routine that hides it again. The two meet in the canvas's enabled state: CheckRoutine
 * waits until IsShown turns false, which RetryRoutine brings about after a successful probe. Init
 * must run before either, since it creates the NetworkConnection they use.
 */
#include "core/startup/ui/NetworkCheckPopup.h"

#include "core/ui/UIController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Graphic.h" // Button.h needs it first
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"

namespace Orchardine
{
using namespace Platform;

void NetworkCheckPopup::Init()
{
    if (!canvas) canvas = GetComponent<Canvas>();
    SetCanvas(false);
    if (!GetTransform().Parent()) GameObject::DontDestroyOnLoad(&GetGameObject());
    ShowRetrying(false);
    if (Canvas* own = canvas.Get())
        if (auto* scaler = own->GetComponent<CanvasScaler>()) scaler->SetFitToScreen(true);
    if (Button* button = retryButton.Get(); button && retrySubscription == 0)
        retrySubscription = button->OnClick().Subscribe([this] { Retry(); });
    networkConnection = std::make_unique<NetworkConnection>();
    // A repeated Init replaces the running loop instead of adding a second one.
    StopRoutine(checkRoutine);
    checkRoutine = StartRoutine(CheckRoutine());
}

bool NetworkCheckPopup::IsShown() const
{
    Canvas* own = canvas.Get();
    return own && own->Enabled();
}

void NetworkCheckPopup::SetCanvas(bool shown)
{
    // The canvas changes first because the next call asks IsShown: with no canvas nothing is
    // visible, so input is not blocked either.
    if (Canvas* own = canvas.Get()) own->SetEnabled(shown);
    // While it is up the board and the dock take no input, as under any popup.
    UIController::SetSystemPopupShown(*this, shown && IsShown());
}

void NetworkCheckPopup::OnDestroy()
{
    // Withdraws the popup from UIController even if it is destroyed while shown.
    UIController::SetSystemPopupShown(*this, false);
}

void NetworkCheckPopup::ShowRetrying(bool retrying)
{
    if (GameObject* text = textObject.Get()) text->SetActive(!retrying);
    if (GameObject* spinner = loadingObject.Get()) spinner->SetActive(retrying);
}

Routine NetworkCheckPopup::CheckRoutine()
{
    for (;;)
    {
        co_await WaitForSecondsRealtime(CHECK_INTERVAL);
        // With no report function set, the system counts as having a network, so only forceCheck
        // leads to a probe.
        bool systemHasNetwork =
            !NetworkConnection::systemReportsNetwork || NetworkConnection::systemReportsNetwork();
        if (systemHasNetwork && !forceCheck) continue;

        // Starts as false, so a probe that ends without calling back counts as a failure. The
        // local lives in the coroutine frame and outlasts the wait.
        bool reachable = false;
        Routine probe = networkConnection->CheckConnection([&reachable](bool result) { reachable = result; });
        co_await probe;
        if (reachable) continue;

        // Read at each failure, so a game running at 0.5 returns to 0.5 and not to 1.
        float previousTimeScale = Time::TimeScale();
        Time::SetTimeScale(0.0f);
        SetCanvas(true);
        // Also ends when the canvas is destroyed, as IsShown is then false.
        co_await WaitUntil([this] { return !IsShown(); });
        Time::SetTimeScale(previousTimeScale);
    }
}

void NetworkCheckPopup::Retry()
{
    if (isLoading) return;
    StartRoutine(RetryRoutine());
}

Routine NetworkCheckPopup::RetryRoutine()
{
    isLoading = true;
    ShowRetrying(true);
    bool reachable = false;
    Routine probe = networkConnection->CheckConnection([&reachable](bool result) { reachable = result; });
    co_await probe;
    // Back to the explanation either way, so that the popup reads right when it shows again.
    ShowRetrying(false);
    // Hiding the canvas is what lets CheckRoutine continue and restore the time scale. After a
    // failed probe the popup stays up for another try.
    if (reachable) SetCanvas(false);
    isLoading = false;
}

} // namespace Orchardine
