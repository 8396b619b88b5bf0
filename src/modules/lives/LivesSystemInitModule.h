#pragma once

#include "core/startup/InitModule.h"
#include "modules/lives/LivesData.h"

#include <memory>
#include <optional>

namespace Orchardine
{

class LivesSystem;

// The start-up module of the lives system; it must run after the save store's module.
class LivesSystemInitModule : public InitModule
{
public:
    static constexpr const char* MODULE_NAME = "Lives System";
    // Registration for the authoring tools' module list.
    static constexpr const char* REGISTRATION_PATH = "Lives System";
    static constexpr bool REGISTRATION_CORE = false;
    static constexpr int REGISTRATION_ORDER = 0;

    // Authored; without it the module reports the gap and creates nothing.
    std::optional<LivesData> livesData;

    LivesSystemInitModule();
    ~LivesSystemInitModule() override;

    std::string ModuleName() const override { return MODULE_NAME; }
    Platform::Routine InitAsync(Platform::GameObject& owner) override;
    void Unload() override;

private:
    std::unique_ptr<LivesSystem> system;
};

} // namespace Orchardine
