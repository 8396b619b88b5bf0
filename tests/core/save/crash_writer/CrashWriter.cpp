// Saves one record in a tight loop until it is killed, announcing each version on stdout:
// "start N" after loading (N = the version found), then "writing N" before and "wrote N" after
// each write. Every version N has saveCount N and a filler derived from N, so a torn or mixed file
// is easy to tell from a complete one.
#include "core/save/DefaultSaveWrapper.h"
#include "core/save/SaveManager.h"
#include "CrashRecord.h"
#include "platform/core/Log.h"
#include "platform/storage/ThreadPool.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

using namespace Orchardine;

namespace
{
void Announce(const char* what, long long version)
{
    char line[64];
    int length = std::snprintf(line, sizeof line, "%s %lld\n", what, version);
    ssize_t ignored = ::write(STDOUT_FILENO, line, static_cast<size_t>(length));
    (void)ignored;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: save_crash_writer DATA_DIR\n");
        return 2;
    }
    Platform::Log::SetConsoleEnabled(false);
    Platform::ThreadPool pool(1);
    SaveManager manager(std::make_shared<DefaultSaveWrapper>(argv[1]), &pool);
    manager.Init("save", {}, nullptr);
    auto record = manager.GetSaveObject<SaveTests::CrashRecord>("crash");
    Announce("start", record->version);
    while (true)
    {
        record->SetVersion(record->version + 1);
        Announce("writing", record->version);
        manager.MarkAllAsDirty();
        manager.Save(false, false);
        Announce("wrote", record->version);
    }
}
