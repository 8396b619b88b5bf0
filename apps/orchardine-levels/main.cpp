/*
 * Passes the arguments without the program name to LevelsTool::Run and returns its exit code.
 */
#include "LevelsTool.h"

#include <iostream>

int main(int argc, char** argv)
{
    return Orchardine::LevelsTool::Run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
