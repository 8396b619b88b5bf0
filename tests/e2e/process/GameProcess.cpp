/*
 * Starts the game executable, follows it to its end and reads back what it logged. Running() is
 * the centre: it polls without blocking, reaps the child once it has ended and records the exit
 * code, and Wait() and Kill() both go through it. Once `ended` is set the pid is neither waited
 * for nor signalled again, since the system may reuse it.
 */
#include "GameProcess.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace Orchardine::Testing
{

GameProcess::GameProcess(const std::vector<std::string>& arguments, std::filesystem::path log)
    : logFile(std::move(log))
{
    std::vector<std::string> words{ORCHARDINE_EXECUTABLE};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // These pointers lead into the strings of `words`, which must stay unchanged until the spawn.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // Runs after the open, so both streams share one file offset and don't overwrite each other.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
}

GameProcess::~GameProcess()
{
    Kill();
}

bool GameProcess::Running()
{
    if (!Started() || ended) return false;
    int status = 0;
    pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == 0) return true;
    ended = true;
    // An exit with 2 gives 2; death by a signal leaves -1.
    if (done == pid && WIFEXITED(status)) exitCode = WEXITSTATUS(status);
    return false;
}

int GameProcess::Wait(double maxSeconds)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
    while (Running() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Does nothing if the loop saw the child end.
    Kill();
    return exitCode;
}

void GameProcess::Kill()
{
    if (!Running()) return;
    kill(pid, SIGKILL);
    int status = 0;
    // A signal can interrupt the wait, so it is retried until the child is reaped.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR)
    {
    }
    ended = true;
}

std::string GameProcess::Output() const
{
    std::ifstream in(logFile, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

ChildRun RunGame(const std::vector<std::string>& arguments, const std::filesystem::path& logFile,
                 double maxSeconds)
{
    GameProcess game(arguments, logFile);
    ChildRun run;
    run.started = game.Started();
    if (!run.started) return run;
    run.exitCode = game.Wait(maxSeconds);
    run.output = game.Output();
    return run;
}

std::string Tail(const std::string& text, size_t characters)
{
    // With a limit of 3000, 5000 characters become "..." and the last 3000.
    return text.size() <= characters ? text : "..." + text.substr(text.size() - characters);
}

} // namespace Orchardine::Testing
