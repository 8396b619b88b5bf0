/*
 * Starts a program with posix_spawnp, sends both its streams to a file and collects its exit code.
 * The methods share pid as their state: positive until the child is reaped, 0 afterwards, and -1
 * when the spawn failed. Output is read from the file, so it can be had both while the child runs
 * and after it has ended.
 */
#include "support/processes/ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

extern char** environ;

namespace Orchardine::Testing
{

ChildProcess::ChildProcess(std::vector<std::string> argv, std::filesystem::path output,
                           const std::vector<std::string>& environment)
    : outputFile(std::move(output))
{
    // The pointers lead into the strings of argv, which must stay unchanged until the spawn
    // returns; the null marks the end of the list.
    std::vector<char*> words;
    for (std::string& word : argv)
        words.push_back(word.data());
    words.push_back(nullptr);

    std::vector<std::string> variables = environment;
    auto replaced = [&](const std::string& variable)
    {
        // The name keeps its '=', so that PATH= does not also match PATHEXT=.
        std::string name = variable.substr(0, variable.find('=') + 1);
        return std::any_of(environment.begin(), environment.end(),
                           [&](const std::string& own) { return own.compare(0, name.size(), name) == 0; });
    };
    for (char** variable = environ; *variable; ++variable)
        if (!replaced(*variable)) variables.emplace_back(*variable);
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // This must follow the opening of stdout, as stderr becomes a copy of that descriptor; sharing
    // one file offset, the two streams do not overwrite each other.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    if (posix_spawnp(&pid, words[0], &actions, nullptr, words.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
}

ChildProcess::~ChildProcess()
{
    Stop();
}

int ChildProcess::Wait()
{
    // With nothing left to reap, later calls return the stored code.
    if (pid <= 0) return exitCode;
    int status = 0;
    // A signal can interrupt the wait, which must then be repeated or the child stays unreaped.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR)
    {
    }
    // Once reaped, the number may go to another process, so it is cleared to keep Stop() from
    // signalling that one.
    pid = 0;
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return exitCode;
}

int ChildProcess::Stop()
{
    if (pid > 0) kill(pid, SIGTERM);
    return Wait();
}

std::string ChildProcess::Output() const
{
    std::ifstream in(outputFile, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string ChildProcess::WaitForOutput(const std::string& pattern, double seconds) const
{
    std::regex expression(pattern);
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;)
    {
        std::smatch match;
        std::string output = Output();
        if (std::regex_search(output, match, expression)) return match[1];
        // Checked after the search, so the output is looked at once even when `seconds` is 0.
        if (std::chrono::steady_clock::now() >= until) return "";
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

std::string ChildProcess::Tail(const std::string& text, size_t characters)
{
    return text.size() <= characters ? text : "..." + text.substr(text.size() - characters);
}

} // namespace Orchardine::Testing
