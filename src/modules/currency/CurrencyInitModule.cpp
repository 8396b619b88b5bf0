/*
 * Owns the currency controller from start-up until Unload, which detaches it before destroying it.
 */
#include "modules/currency/CurrencyInitModule.h"

#include "modules/currency/CurrencyController.h"
#include "platform/core/Log.h"

namespace Orchardine
{

CurrencyInitModule::CurrencyInitModule() = default;
// Defined here because the header only forward-declares CurrencyController, and unique_ptr needs
// the full type to delete it.
CurrencyInitModule::~CurrencyInitModule() = default;

Platform::Routine CurrencyInitModule::InitAsync(Platform::GameObject& /*owner*/)
{
    if (!currenciesDatabase)
        Platform::Log::Error("CurrencyDatabase is not assigned in Project Init Settings");
    else
        controller = std::make_unique<CurrencyController>(*currenciesDatabase);
    co_return;
}

void CurrencyInitModule::Unload()
{
    if (controller) controller->Unload();
    controller.reset();
}

} // namespace Orchardine
