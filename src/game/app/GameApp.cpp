/*
 * Runs one session and returns its exit code, printing the error of a failed start or script.
 */
#include "game/app/GameApp.h"

#include "game/app/GameSession.h"

#include <cstdio>

namespace Orchardine
{

int GameApp::Run(const Platform::LaunchOptions& options)
{
    GameSession session(options);
    if (!session.Start())
    {
        std::fprintf(stderr, "orchardine: %s\n", session.Error().c_str());
        return session.ExitCode();
    }
    int code = session.Run();
    // A failed state file was already logged by Finish.
    if (code == GameSession::EXIT_SCRIPT_FAILED)
        std::fprintf(stderr, "orchardine: %s\n", session.Error().c_str());
    return code;
}

} // namespace Orchardine
