#pragma once

#include "core/runtime/TimeUtils.h"
#include "core/save/GeneratedSaveKeyRegistration.h"
#include "core/save/ISaveObject.h"
#include "core/save/SaveField.h"

#include <cstdint>

namespace Orchardine
{

class LivesStatus;

// The lives record, kept by the save store under the key "Lives". The counts and dates are
// copied from the live status right before each save; the dates are in the binary date form.
class LivesSave : public ISaveObject
{
public:
    static constexpr const char* SaveTypeName = "Orchardine.LivesSave";

    std::int32_t LivesCount = -1;    // -1: never set
    std::int32_t MaxLivesCount = -1; // -1: never set
    bool LifeLocked = false;         // a life is at stake in a level that has not ended
    std::int64_t NewLifeDateBinary = 0;
    bool InfiniteLives = false;
    std::int64_t InfiniteLivesDateBinary = 0;

    // Links the live status (none unlinks it) and the restoration time of one life.
    void Init(const LivesStatus* status, TimeSpan oneLifeSpan);
    // Copies the live state into the fields; while no life is being restored the next life is
    // stored as due one span after the save.
    void OnBeforeSave() override;

    static constexpr auto Fields = SaveFieldList<LivesSave>(
        Field("LivesCount", &LivesSave::LivesCount), Field("MaxLivesCount", &LivesSave::MaxLivesCount),
        Field("LifeLocked", &LivesSave::LifeLocked),
        Field("NewLifeDateBinary", &LivesSave::NewLifeDateBinary),
        Field("InfiniteLives", &LivesSave::InfiniteLives),
        Field("InfiniteLivesDateBinary", &LivesSave::InfiniteLivesDateBinary));

private:
    const LivesStatus* status = nullptr;
    TimeSpan oneLifeSpan{};
};

ORCHARDINE_REGISTER_SAVE_TYPE(LivesSave)

} // namespace Orchardine
