/*
 * Starts a program with posix_spawn, sends its output to a log file, and waits for it or kills it.
 * A positive `pid` marks a child that has not been reaped yet, even one that has already ended;
 * Wait sets it back to 0. Output reads the log file again on each call, so it works during the run
 * and after it.
 */
#include "e2e/support/GameProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>

extern char** environ;

namespace Orchardine::Testing
{

GameProcess::~GameProcess()
{
    if (Running()) Kill();
}

bool GameProcess::Start(const std::filesystem::path& executable, const std::vector<std::string>& arguments,
                        const std::filesystem::path& logFile, const std::vector<std::string>& environment)
{
    log = logFile;
    // `argv` points into these strings, so the list must not change between filling `argv` and the
    // spawn.
    std::vector<std::string> words{executable.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<std::string> extra = environment;
    std::vector<char*> envp;
    for (char** entry = environ; *entry; ++entry)
        envp.push_back(*entry);
    for (std::string& entry : extra)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // File actions run in the order they were added: stderr copies stdout after that has been
    // opened on the log.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The value of `pid` is unspecified after a failed spawn; 0 keeps Running false.
    if (spawned != 0) pid = 0;
    return spawned == 0;
}

int GameProcess::Wait()
{
    if (!Running()) return -1;
    int status = 0;
    // A signal can interrupt the wait, which does not mean that the child has ended.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR)
    {
    }
    pid = 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void GameProcess::Kill()
{
    if (!Running()) return;
    kill(pid, SIGKILL);
    // Reaps the child, so that no zombie is left and `pid` goes back to 0.
    Wait();
}

std::string GameProcess::Output() const
{
    std::ifstream in(log, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace Orchardine::Testing
