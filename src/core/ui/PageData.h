#pragma once

#include "platform/core/ObjectTemplate.h"

#include <typeindex>

namespace Orchardine
{

// A page that exists only as a template until it is first asked for.
struct PageData
{
    std::type_index pageType = typeid(void); // the UIPage type the template carries
    Platform::ObjectTemplate pageTemplate;
    int sortingOrder = 0;    // the template canvas's sorting order, applied one frame after creation
    bool autoDestroy = true; // destroy the created page when it closes
};

} // namespace Orchardine
