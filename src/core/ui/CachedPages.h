#pragma once

#include "core/ui/PageData.h"

#include <map>
#include <typeindex>
#include <vector>

namespace Orchardine
{

class UIController;

// The authored templates of pages created on demand; the first entry of a type wins.
class CachedPages
{
public:
    std::vector<PageData> pages;

    void Init(UIController& controller);
    // nullptr when the type has no entry.
    const PageData* Find(std::type_index type) const;

private:
    std::map<std::type_index, const PageData*> pagesMap;
};

} // namespace Orchardine
