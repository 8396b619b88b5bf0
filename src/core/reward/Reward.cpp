/*
 * Names a reward by its dynamic type, because typeid sees *this.
 */
#include "core/reward/Reward.h"

#include "core/ui/TypeName.h"

#include <typeindex>

namespace Orchardine
{

std::string Reward::TypeName() const
{
    return Orchardine::TypeName(std::type_index(typeid(*this)));
}

} // namespace Orchardine
