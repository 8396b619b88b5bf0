#pragma once

#include "core/save/ISaveObject.h"
#include "core/save/SaveField.h"

#include <cstdint>
#include <string>

namespace Orchardine::SaveTests
{

// The record the crash writer saves: a version and a filler of a few kilobytes that depends on it.
struct CrashRecord : ISaveObject
{
    static constexpr size_t FILLER_SIZE = 48 * 1024;

    std::int64_t version = 0;
    std::string filler;

    static std::string FillerFor(std::int64_t version)
    {
        return std::string(FILLER_SIZE, static_cast<char>('a' + version % 26));
    }
    void SetVersion(std::int64_t value)
    {
        version = value;
        filler = FillerFor(value);
    }
    void OnBeforeSave() override {}

    static constexpr auto Fields = SaveFieldList<CrashRecord>(Field("version", &CrashRecord::version),
                                                              Field("filler", &CrashRecord::filler));
};

} // namespace Orchardine::SaveTests
