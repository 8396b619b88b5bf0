#pragma once

#include "core/startup/NetworkConnection.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/WeakRef.h"

#include <memory>

namespace Orchardine
{
namespace Platform
{
class Button;
class Canvas;
} // namespace Platform

// The network-loss popup, alive for the whole run. Every CHECK_INTERVAL seconds of real time it
// probes the connection when the system reports no network (or when forceCheck is set); a failed
// probe freezes the game (time scale 0) behind the popup until a retry succeeds, and then gives the
// game back the time scale it had. While shown it counts as an open popup of the page framework.
class NetworkCheckPopup : public Platform::Component
{
public:
    static constexpr double CHECK_INTERVAL = 5.0;

    // Probe even when the system reports a network.
    static inline bool forceCheck = false;

    // Authored references.
    Platform::WeakRef<Platform::Button> retryButton;
    Platform::WeakRef<Platform::GameObject> textObject;    // the explanation, hidden while retrying
    Platform::WeakRef<Platform::GameObject> loadingObject; // the spinner shown while retrying
    Platform::WeakRef<Platform::Canvas> canvas;

    // Hides the popup, keeps it across scene loads, hooks the retry button and starts watching.
    void Init();

    bool IsShown() const;
    bool IsLoading() const { return isLoading; }
    // The retry button's action; ignored while a retry runs.
    void Retry();

protected:
    void OnDestroy() override;

private:
    Platform::Routine CheckRoutine();
    Platform::Routine RetryRoutine();
    void SetCanvas(bool shown);
    void ShowRetrying(bool retrying);

    Platform::RoutineHandle checkRoutine;
    std::unique_ptr<NetworkConnection> networkConnection;
    bool isLoading = false;
    int retrySubscription = 0;
};

} // namespace Orchardine
