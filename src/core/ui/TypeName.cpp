/*
 * Demangles a type's name through the C++ ABI and keeps what follows the last "::", so
 * "Orchardine::UIMainMenu" becomes "UIMainMenu".
 */
#include "core/ui/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Orchardine
{

std::string TypeName(std::type_index type)
{
    int status = 0;
    // The ABI call returns memory from malloc, hence the release with free. If demangling fails,
    // the raw name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

} // namespace Orchardine
