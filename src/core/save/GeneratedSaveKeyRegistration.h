#pragma once

#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace Orchardine
{

// The type-key table: every save type declared with ORCHARDINE_REGISTER_SAVE_TYPE maps to its
// full type name. Register() enters the table into SaveKeyMap once, before the first scene loads
// (the save store calls it when it is created); types declared after that enter it at once.
//
// A module declares its save type in the type's header, after the class:
//
//     class LevelSave : public ISaveObject
//     {
//     public:
//         static constexpr const char* SaveTypeName = "Orchardine.LevelSave";
//         ...
//     };
//     ORCHARDINE_REGISTER_SAVE_TYPE(LevelSave)
//
// The names in use: "Orchardine.AdSave", "Orchardine.AudioSave", "Orchardine.Currency+Save" (a
// nested type is written with "+"), "Orchardine.HapticSave", "Orchardine.LevelSave",
// "Orchardine.LivesSave", "Orchardine.PUSave", "Orchardine.TutorialBaseSave" and the simple saves
// "Orchardine.SimpleBoolSave", "...IntSave", "...LongSave", "...FloatSave", "...StringSave".
class GeneratedSaveKeyRegistration
{
public:
    static void Register();
    static bool IsRegistered();
    // The declared types, in declaration order.
    static std::vector<std::pair<std::type_index, std::string>> Entries();

    // One declaration; made by ORCHARDINE_REGISTER_SAVE_TYPE.
    struct Entry
    {
        Entry(std::type_index type, const char* fullName);
    };
};

} // namespace Orchardine

#define ORCHARDINE_SAVE_CONCAT_INNER(a, b) a##b
#define ORCHARDINE_SAVE_CONCAT(a, b) ORCHARDINE_SAVE_CONCAT_INNER(a, b)

// Declares a save type (it names its full name in a `SaveTypeName` constant) in the type-key table.
#define ORCHARDINE_REGISTER_SAVE_TYPE(Type)                                                                  \
    namespace                                                                                                \
    {                                                                                                        \
    [[maybe_unused]] const ::Orchardine::GeneratedSaveKeyRegistration::Entry                                 \
        ORCHARDINE_SAVE_CONCAT(orchardineSaveTypeEntry, __COUNTER__){typeid(Type), Type::SaveTypeName};      \
    }
