/*
 * Brings a slot's text up to date, running OnBeforeSave before it serialises.
 */
#include "core/save/SaveFileContainer.h"

namespace Orchardine
{

void SaveFileContainer::Refresh()
{
    if (!restored || !saveObject || !serialize) return;
    saveObject->OnBeforeSave();
    json = serialize(*saveObject);
}

} // namespace Orchardine
