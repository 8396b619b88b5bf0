#include "e2e/process/GameProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>

extern char** environ;

namespace Orchardine::Testing
{

GameProcess::Result GameProcess::Run(const std::vector<std::string>& arguments,
                                     const std::filesystem::path& logFile,
                                     const std::vector<std::string>& environment)
{
    Result run;
    std::vector<std::string> words{ORCHARDINE_EXECUTABLE};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    std::vector<std::string> variables = environment;
    auto replaced = [&](const char* variable)
    {
        std::string text = variable;
        std::string name = text.substr(0, text.find('=') + 1);
        for (const std::string& own : environment)
            if (own.compare(0, name.size(), name) == 0) return true;
        return false;
    };
    for (char** variable = environ; *variable; ++variable)
        if (!replaced(*variable)) variables.emplace_back(*variable);
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return run;
    run.started = true;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR)
    {
    }
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    std::ifstream in(logFile, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    run.output = text.str();
    return run;
}

std::string GameProcess::Tail(const std::string& text, std::size_t characters)
{
    return text.size() <= characters ? text : "..." + text.substr(text.size() - characters);
}

} // namespace Orchardine::Testing
