/*
 * Turns the authored JSON list of start-up modules into module objects, keeping the list's order.
 * ReadAsset looks up each slot's name in one static table, checks that modules needing the save
 * store follow the save module, and hands the slot's settings to that kind's reader. A reader
 * creates the module first, so the module's own initial values serve as defaults, then overwrites
 * them with the authored fields. Unknown names, unknown fields and values out of range end the
 * read with an error that names the field.
 */
#include "game/scene/ProjectInitSettingsAsset.h"

#include "core/assets/AssetLoader.h"
#include "core/assets/AssetReader.h"
#include "core/audio/AudioInitModule.h"
#include "core/haptic/HapticInitModule.h"
#include "core/save/SaveInitModule.h"
#include "core/startup/ScreenInitModule.h"
#include "core/startup/ui/NetworkCheckInitModule.h"
#include "core/tween/TweenInitModule.h"

#include <functional>

namespace Orchardine
{
namespace
{
using ModuleReader = std::function<std::unique_ptr<InitModule>(const AssetReader& settings)>;

struct ModuleKind
{
    const char* name;
    // When true, ReadAsset refuses the slot unless a save module slot came earlier in the list.
    bool usesSaveObjects;
    ModuleReader read;
};

// An address the game sends requests to: http:// or https://, or empty when `emptyAllowed`.
void CheckHttpUrl(const AssetReader& in, const char* field, const std::string& url, const char* what,
                  bool emptyAllowed)
{
    if (!in.Has(field) || (emptyAllowed && url.empty())) return;
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0)
        in.Member(field).Fail(std::string("the ") + what + " is an http:// or https:// address");
}

std::unique_ptr<InitModule> ReadSave(const AssetReader& in)
{
    auto module = std::make_unique<SaveInitModule>();
    // The current value goes in as both target and fallback, so a field left out keeps what the
    // constructor set. The other readers use the same pattern.
    in.Field("autoSaveDelay", module->autoSaveDelay, module->autoSaveDelay);
    in.Field("webGLPrefix", module->webGLPrefix, module->webGLPrefix);
    in.Field("namedFiles", module->namedFiles, module->namedFiles);
    return module;
}

std::unique_ptr<InitModule> ReadTween(const AssetReader& in)
{
    auto module = std::make_unique<TweenInitModule>();
    in.Field("tweensUpdateCount", module->tweensUpdateCount, module->tweensUpdateCount);
    in.Field("tweensFixedUpdateCount", module->tweensFixedUpdateCount, module->tweensFixedUpdateCount);
    in.Field("tweensLateUpdateCount", module->tweensLateUpdateCount, module->tweensLateUpdateCount);
    // Checks only authored counts; zero is accepted, -1 is not.
    for (const char* key : {"tweensUpdateCount", "tweensFixedUpdateCount", "tweensLateUpdateCount"})
        if (in.Has(key) && in.Member(key).As<int>() < 0) in.Member(key).Fail("a capacity cannot be negative");
    return module;
}

std::unique_ptr<InitModule> ReadAudio(const AssetReader& in)
{
    auto module = std::make_unique<AudioInitModule>();
    if (in.Has("soundsFolder"))
        module->settings.soundsFolder = AssetLoader::PathOf(in.Member("soundsFolder").As<std::string>());
    in.Field("musicClip", module->settings.musicClip, module->settings.musicClip);
    in.Field("musicVolume", module->settings.musicVolume, module->settings.musicVolume);
    // Written as a negated range so that NaN fails too: every comparison with NaN is false. 0 and
    // 1 pass, 1.5 fails. The check also runs on the default, which must therefore lie in the
    // range.
    if (!(module->settings.musicVolume >= 0.0f && module->settings.musicVolume <= 1.0f))
        in.Member("musicVolume").Fail("a volume lies in 0..1");
    return module;
}

// Reads nothing, so any field authored in this module's settings is refused by RejectUnknownFields
// in ReadAsset.
std::unique_ptr<InitModule> ReadHaptic(const AssetReader&)
{
    return std::make_unique<HapticInitModule>();
}

std::unique_ptr<InitModule> ReadScreen(const AssetReader& in)
{
    auto module = std::make_unique<ScreenInitModule>();
    in.Field("setFrameRateAutomatically", module->setFrameRateAutomatically,
             module->setFrameRateAutomatically);
    if (in.Has("defaultFrameRate"))
        in.Member("defaultFrameRate")
            .ReadEnum(module->defaultFrameRate, {{"Rate30", AllowedFrameRates::Rate30},
                                                 {"Rate60", AllowedFrameRates::Rate60},
                                                 {"Rate90", AllowedFrameRates::Rate90},
                                                 {"Rate120", AllowedFrameRates::Rate120}});
    in.Field("sleepTimeout", module->sleepTimeout, module->sleepTimeout);
    return module;
}

std::unique_ptr<InitModule> ReadNetworkCheck(const AssetReader& in)
{
    auto module = std::make_unique<NetworkCheckInitModule>();
    in.Field("probeUrl", module->probeUrl, module->probeUrl);
    // With `emptyAllowed` false an authored empty address is an error; leave the field out to keep
    // the default.
    CheckHttpUrl(in, "probeUrl", module->probeUrl, "probe address", false);
    in.Field("forceCheck", module->forceCheck, module->forceCheck);
    return module;
}

// The one place to register a module kind. The table is built on the first call, and its order
// affects only the list of known names, not the order modules run in.
const std::vector<ModuleKind>& Kinds()
{
    static const std::vector<ModuleKind> kinds = {
        {SaveInitModule::MODULE_NAME, false, ReadSave},
        {"Tween", false, ReadTween},
        {AudioInitModule::MODULE_NAME, true, ReadAudio},
        {HapticInitModule::MODULE_NAME, true, ReadHaptic},
        {"Screen Settings", false, ReadScreen},
        {NetworkCheckInitModule::MODULE_NAME, false, ReadNetworkCheck},
    };
    return kinds;
}
} // namespace

std::vector<std::string> ProjectInitSettingsAsset::ModuleNames()
{
    std::vector<std::string> names;
    for (const ModuleKind& kind : Kinds())
        names.emplace_back(kind.name);
    return names;
}

std::unique_ptr<ProjectInitSettings> ProjectInitSettingsAsset::Load(const std::filesystem::path& relative)
{
    return std::make_unique<ProjectInitSettings>(AssetLoader::Load<ProjectInitSettings>(relative));
}

// Refills `out` from scratch. A failure part way leaves it holding only the modules read so far.
void ReadAsset(const AssetReader& in, ProjectInitSettings& out)
{
    in.ExpectObject();
    AssetReader list = in.Member("modules");
    out.modules.clear();
    bool saveSeen = false;
    for (std::size_t i = 0; i < list.Size(); ++i)
    {
        AssetReader slot = list.Element(i);
        if (slot.Node().is_null())
        {
            // The null entry is kept, so indices in `out.modules` match the authored slots and
            // code walking the list must expect nulls.
            out.modules.push_back(nullptr); // an empty slot
            continue;
        }
        slot.ExpectObject();
        AssetReader nameField = slot.Member("module");
        const std::string& name = nameField.String();
        const ModuleKind* kind = nullptr;
        // Exact match over the whole table; names must be unique, since the last match would win.
        for (const ModuleKind& candidate : Kinds())
            if (name == candidate.name) kind = &candidate;
        if (!kind)
        {
            std::string known;
            for (const std::string& option : ProjectInitSettingsAsset::ModuleNames())
                known += (known.empty() ? "\"" : ", \"") + option + "\"";
            // Must not return, because `kind` is dereferenced right after this block.
            nameField.Fail("unknown module \"" + name + "\" (known modules: " + known + ")");
        }
        // The flag is updated after this test, so order decides: audio then save fails at the
        // audio slot, while save, null, audio passes.
        if (kind->usesSaveObjects && !saveSeen)
            nameField.Fail("\"" + name + "\" asks the save store for objects and must come after \"" +
                           SaveInitModule::MODULE_NAME + "\"");
        saveSeen = saveSeen || name == SaveInitModule::MODULE_NAME;

        // Stands in for a missing "settings", so the module gets its defaults and errors still
        // carry a ".settings" path. Being static, it outlives the readers built on it.
        static const nlohmann::ordered_json noSettings = nlohmann::ordered_json::object();
        AssetReader settings = slot.Has("settings")
                                   ? slot.Member("settings")
                                   : AssetReader(noSettings, slot.File(), slot.Path() + ".settings");
        settings.ExpectObject();
        out.modules.push_back(kind->read(settings));
        // Has to follow the read, since reading a field is what makes it known.
        settings.RejectUnknownFields();
        slot.RejectUnknownFields();
    }

    // Cleared first, so an asset without "cloudSave" yields an empty address; an authored empty
    // one is accepted as well.
    out.cloudApiUrl.clear();
    if (in.Has("cloudSave"))
    {
        AssetReader cloud = in.Member("cloudSave");
        cloud.ExpectObject();
        cloud.Field("apiUrl", out.cloudApiUrl, out.cloudApiUrl);
        CheckHttpUrl(cloud, "apiUrl", out.cloudApiUrl, "cloud save address", true);
        cloud.RejectUnknownFields();
    }
}

} // namespace Orchardine
