#pragma once

#include <string>
#include <typeindex>

namespace Orchardine
{

// The readable name of a type, without namespaces ("UIMainMenu"), for messages and snapshots.
std::string TypeName(std::type_index type);

} // namespace Orchardine
