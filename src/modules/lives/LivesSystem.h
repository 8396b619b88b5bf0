#pragma once

namespace Orchardine
{

// The lives module's facade: a life is put at stake when a level starts and spent when it is lost.
// Until the module is created by its init module, every operation logs that it is missing and does
// nothing.
class LivesSystem
{
public:
    static bool IsInitialized() { return instance != nullptr; }
    static void LockLife();
    static void UnlockLife(bool spendLife);

private:
    static bool CheckInstance();
    static inline LivesSystem* instance = nullptr;
};

} // namespace Orchardine
