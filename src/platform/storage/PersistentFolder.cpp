#include "platform/storage/PersistentFolder.h"

#include "platform/core/Log.h"

#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Orchardine::Platform
{
#ifdef __EMSCRIPTEN__
namespace
{
PersistentFolder::ReadyCallback pendingReady;
char mountError[512];

// IndexedDB through emscripten's IDBFS. Module.persistentFolder tells the page how it goes: `loaded`,
// `stores` (copies finished) and `storing` (a copy running). Besides after every write, the folder
// is stored when the page is hidden or hidden away (visibilitychange, pagehide).
// clang-format off
EM_JS(void, MountIndexedDb, (const char* path, char* error, int errorSize), {
    var state = Module['persistentFolder'] = {loaded : false, stores : 0, storing : false, again : false};
    var done = function(problem)
    {
        state.loaded = !problem;
        if (problem) stringToUTF8(String(problem), error, errorSize);
        _OrchardinePersistentFolderReady(problem ? 0 : 1);
    };
    // A page being hidden or put away may never run again: store what it has at once.
    var leave = function()
    {
        if (document.visibilityState === 'hidden' && state.loaded) _OrchardinePersistentFolderFlush();
    };
    document.addEventListener('visibilitychange', leave);
    window.addEventListener('pagehide', function() {
        if (state.loaded) _OrchardinePersistentFolderFlush();
    });
    try
    {
        var folder = UTF8ToString(path);
        FS.mkdirTree(folder);
        FS.mount(IDBFS, {}, folder);
        FS.syncfs(true, done);
    }
    catch (e)
    {
        done(e);
    }
});
// clang-format on

// clang-format off
EM_JS(void, StoreIndexedDb, (), {
    var state = Module['persistentFolder'];
    if (!state || !state.loaded) return; // without a readable store, the folder stays in memory
    if (state.storing)
    {
        state.again = true;
        return;
    }
    state.storing = true;
    var store = function()
    {
        state.again = false;
        FS.syncfs(false, function(error) {
            if (error) err('[Storage]: The data folder could not be stored in IndexedDB: ' + error);
            if (state.again) return store();
            state.storing = false;
            state.stores++;
        });
    };
    store();
});
// clang-format on
} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void OrchardinePersistentFolderReady(int loaded)
{
    std::string reason = loaded ? "" : mountError;
    if (!loaded) Log::Warning("[Storage]: The stored data folder could not be read: " + reason);
    if (auto callback = std::exchange(pendingReady, nullptr)) callback(loaded != 0, reason);
}

extern "C" EMSCRIPTEN_KEEPALIVE void OrchardinePersistentFolderFlush()
{
    PersistentFolder::Flush();
}

void PersistentFolder::Mount(const std::filesystem::path& folder, ReadyCallback onReady)
{
    pendingReady = std::move(onReady);
    MountIndexedDb(folder.c_str(), mountError, int(sizeof mountError));
}

void PersistentFolder::Flush()
{
    StoreIndexedDb();
}
#else
void PersistentFolder::Mount(const std::filesystem::path&, ReadyCallback onReady)
{
    if (onReady) onReady(true, {});
}

void PersistentFolder::Flush() {}
#endif

} // namespace Orchardine::Platform
