#pragma once

namespace Orchardine
{

// A save object: a plain class with a parameterless constructor and a field list (SaveField.h),
// owned by the save store and kept by the module that asked for it.
class ISaveObject
{
public:
    virtual ~ISaveObject() = default;

    // Called on the main thread right before the object is serialised, to copy transient state
    // into the saved fields.
    virtual void OnBeforeSave() = 0;
};

} // namespace Orchardine
