#pragma once

#include "core/startup/InitModule.h"
#include "modules/currency/CurrencyDatabase.h"

#include <memory>

namespace Orchardine
{

class CurrencyController;

// The start-up module of the currency controller: it loads every balance of the authored database
// from the save store (which must run before it).
class CurrencyInitModule : public InitModule
{
public:
    static constexpr const char* MODULE_NAME = "Currencies";
    // Registration for the authoring tools' module list.
    static constexpr const char* REGISTRATION_PATH = "Currencies";
    static constexpr bool REGISTRATION_CORE = false;
    static constexpr int REGISTRATION_ORDER = 0;

    // Authored
    std::shared_ptr<CurrencyDatabase> currenciesDatabase;

    CurrencyDatabase* Database() const { return currenciesDatabase.get(); }

    std::string ModuleName() const override { return MODULE_NAME; }
    // Creates the controller in one step; without a database it logs the error and creates none.
    Platform::Routine InitAsync(Platform::GameObject& owner) override;
    void Unload() override;

    CurrencyInitModule();
    ~CurrencyInitModule() override;

private:
    std::unique_ptr<CurrencyController> controller;
};

} // namespace Orchardine
