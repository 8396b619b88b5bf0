#pragma once

#include "platform/core/ObjectTemplate.h"

#include <optional>
#include <string>

namespace Orchardine
{
namespace Platform
{
class Scene;
}

// Builds the loading scene: the start-up object "Initializer" (the init modules of the authored
// init settings, the consent kits and the cloud save kit, the system messages, the overlay and the
// event system, all kept for the whole run) and the loading screen, whose GameLoading runs start-up and loads
// the game scene, then waits for the game to say it is ready. The desktop build has no blocking loading step:
// the game starts offline, and the network-loss popup watches the connection instead.
class LoadingScene
{
public:
    static constexpr int BUILD_INDEX = 0;
    static constexpr const char* NAME = "Loading";

    static constexpr const char* STARTUP_OBJECT = "Initializer";
    static constexpr const char* SCREEN_OBJECT = "Loading Screen";
    static constexpr const char* RETRY_BUTTON = "Retry Button";
    static constexpr const char* NETWORK_RETRY_BUTTON = "Network Retry Button";
    static constexpr const char* MESSAGE_PANEL = "System Message";

    // Canvas sorting orders: the loading screen over the game's pages, the overlay over both, the
    // network popup and the system messages over everything.
    static constexpr int LOADING_SORTING_ORDER = 500;
    static constexpr int OVERLAY_SORTING_ORDER = 999;
    static constexpr int NETWORK_POPUP_SORTING_ORDER = 1050;
    static constexpr int SYSTEM_MESSAGE_SORTING_ORDER = 1100;

    // A malformed init-settings asset is logged with its file and field and ends the run. The save
    // files are mirrored to the cloud save back end at `cloudApiUrl` when given (none: the authored
    // address; empty: none).
    static void Build(Platform::Scene& scene, const std::optional<std::string>& cloudApiUrl = std::nullopt);

    // The network-loss popup, as the Network Check module creates it.
    static Platform::ObjectTemplate NetworkPopupTemplate();
};

} // namespace Orchardine
