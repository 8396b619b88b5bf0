#pragma once

#include "core/save/SaveWrapperConfig.h"

#include <memory>
#include <string>

namespace Orchardine
{

class SaveFile;

// A storage back end of save files. No read or write error leaves it: failures are logged and
// the caller gets an empty file (Load) or false.
class ISaveWrapper
{
public:
    virtual ~ISaveWrapper() = default;

    virtual void Init() = 0;
    // The named file, initialised; a new empty one when there is none or it cannot be read.
    virtual std::shared_ptr<SaveFile> Load(const std::string& fileName) = 0;
    // Replaces the named file by `json`. May run on a worker thread when UseThreads() is true;
    // the caller holds the file's lock.
    virtual bool SaveRaw(const std::string& fileName, const std::string& json) = 0;
    virtual void Delete(const std::string& fileName) = 0;
    virtual bool UseThreads() const = 0;
    virtual void Configure(const SaveWrapperConfig& config) = 0;
    // Keeps text of the named file that could not be read where no write replaces it. Returns
    // where it went, or an empty text (logged) when it could not be kept.
    virtual std::string KeepUnreadable(const std::string& fileName, const std::string& text) = 0;
};

} // namespace Orchardine
