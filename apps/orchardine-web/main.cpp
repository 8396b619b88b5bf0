// The game in a browser page: the data folder is loaded from IndexedDB, then one GameSession draws a
// frame on every animation frame of the page. A few exported calls let the page (and its test) see
// what the player sees and where to touch.

#include "core/assets/AssetLoader.h"
#include "game/app/AutoplayBot.h"
#include "game/app/GameSession.h"
#include "game/app/GameStateSnapshot.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Screen.h"
#include "platform/storage/PersistentFolder.h"

#include <SDL2/SDL.h>
#include <emscripten.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

using namespace Orchardine;
using namespace Orchardine::Platform;

namespace
{
constexpr const char* ASSETS_FOLDER = "/assets"; // packed into the page's data file
constexpr const char* DATA_FOLDER = "/data";     // on IndexedDB

std::unique_ptr<GameSession> session;

// clang-format off
EM_JS(void, ReportToPage, (const char* event, const char* detail), {
    if (Module['onGameEvent']) Module['onGameEvent'](UTF8ToString(event), UTF8ToString(detail));
});
// clang-format on

// The page's "cloud" query parameter: the cloud save back end's address, as --cloud gives it. Only an
// address on the page's own origin is taken: a link may not send the player's save and id elsewhere.
// clang-format off
EM_JS(char*, CloudParameter, (), {
    var given = new URLSearchParams(location.search).get('cloud');
    if (given === null) return 0;
    var address;
    try { address = new URL(given, location.href); } catch (e) { address = null; }
    if (!address || address.origin !== location.origin) {
        console.warn("[Cloud Save]: the cloud address must be on this page's origin; ignored: " + given);
        return 0;
    }
    var value = address.href;
    var size = lengthBytesUTF8(value) + 1;
    var text = _malloc(size);
    stringToUTF8(value, text, size);
    return text;
});
// clang-format on

// A page that is put away (another page, the back-forward cache, a closing tab) pauses the game, and
// one that comes back resumes it. The pause arrives through SDL's event watch at once: the page may
// run no frame before it goes.
// clang-format off
EM_JS(void, WatchPageVisits, (), {
    window.addEventListener('pagehide', function() { _OrchardinePageShown(0); });
    window.addEventListener('pageshow', function(event) {
        if (event.persisted) _OrchardinePageShown(1);
    });
});
// clang-format on

void Frame()
{
    session->Step();
    if (session->GetEngine().QuitRequested())
    {
        emscripten_cancel_main_loop();
        session->Finish();
        ReportToPage("quit", "");
    }
}

void Start(bool loaded, const std::string& error)
{
    if (!loaded) ReportToPage("storage", error.c_str());
    LaunchOptions options; // a window: the page's canvas, at the display's rate
    options.dataDir = DATA_FOLDER;
    if (char* cloud = CloudParameter())
    {
        options.cloudUrl = cloud;
        free(cloud);
    }
    session = std::make_unique<GameSession>(options);
    if (!session->Start())
    {
        Log::Error("[Game]: " + session->Error());
        ReportToPage("failed", session->Error().c_str());
        return;
    }
    WatchPageVisits();
    emscripten_set_main_loop(Frame, 0, false);
    ReportToPage("started", "");
}

// Screen pixels (bottom-left origin) as the page's CSS pixels (top-left origin).
std::string PagePoint(std::optional<glm::vec2> screen)
{
    if (!screen) return "null";
    double ratio = emscripten_get_device_pixel_ratio();
    nlohmann::json point = {{"x", screen->x / ratio}, {"y", (Screen::Height() - screen->y) / ratio}};
    return point.dump();
}

std::string& Answer()
{
    static std::string text;
    return text;
}
} // namespace

extern "C"
{
    // What the player sees, as --state writes it (JSON).
    EMSCRIPTEN_KEEPALIVE const char* OrchardineState()
    {
        Answer() = session && session->Started() ? GameStateSnapshot::Take().dump() : "null";
        return Answer().c_str();
    }

    // Where on the page a tile of the board is, {"x", "y"} in CSS pixels, or null.
    EMSCRIPTEN_KEEPALIVE const char* OrchardineTilePoint(int x, int y, int layer)
    {
        Answer() = PagePoint(GameSession::TileScreenPoint(x, y, layer));
        return Answer().c_str();
    }

    // Where a player would touch now (the autoplay bot's choice), or null while there is nothing to do.
    EMSCRIPTEN_KEEPALIVE const char* OrchardineSuggestedTap()
    {
        static AutoplayBot bot;
        Answer() = PagePoint(session && session->Started() ? bot.ChooseTap() : std::nullopt);
        return Answer().c_str();
    }

    EMSCRIPTEN_KEEPALIVE void OrchardinePageShown(int shown)
    {
        SDL_Event event{};
        event.type = shown ? SDL_APP_DIDENTERFOREGROUND : SDL_APP_WILLENTERBACKGROUND;
        SDL_PushEvent(&event);
    }

    // Where on the page the shown interface object of that name is, or null.
    EMSCRIPTEN_KEEPALIVE const char* OrchardineObjectPoint(const char* name)
    {
        Answer() = PagePoint(GameSession::ObjectScreenPoint(name));
        return Answer().c_str();
    }
}

int main()
{
    AssetLoader::SetRoot(ASSETS_FOLDER);
    PersistentFolder::Mount(DATA_FOLDER, Start);
    return 0; // the page keeps the runtime alive for the main loop
}
