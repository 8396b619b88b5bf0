#include "core/ui/CachedPages.h"

namespace Orchardine
{

void CachedPages::Init(UIController& /*controller*/)
{
    pagesMap.clear();
    for (const PageData& data : pages)
        if (data.pageTemplate.IsValid() && data.pageType != typeid(void))
            pagesMap.emplace(data.pageType, &data);
}

const PageData* CachedPages::Find(std::type_index type) const
{
    auto it = pagesMap.find(type);
    if (it != pagesMap.end()) return it->second;
    for (const PageData& data : pages) // an entry without a template is found to say so
        if (data.pageType == type) return &data;
    return nullptr;
}

} // namespace Orchardine
