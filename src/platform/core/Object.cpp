/*
 * Numbers objects from 1 in construction order and clears the shared alive flag on destruction.
 */
#include "platform/core/Object.h"

namespace Orchardine::Platform
{
namespace
{
int nextInstanceId = 1;
}

Object::Object() : life(std::make_shared<LifeToken>()), instanceId(nextInstanceId++) {}

Object::~Object()
{
    life->alive = false;
}

} // namespace Orchardine::Platform
