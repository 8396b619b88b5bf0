/*
 * Checks how start-up settings in JSON become a list of module objects, using the authored file
 * and small files written for each test. The good paths compare module names in order, then cast
 * the entries to their concrete types to see that each value arrived. The bad paths feed one
 * malformed text per case and expect an AssetError that names the file, the path of the field and
 * the problem. A null entry in the list is legal and keeps its place, so module indexes match
 * positions in the JSON.
 */
#include "core/assets/AssetError.h"
#include "core/audio/AudioInitModule.h"
#include "core/save/SaveInitModule.h"
#include "core/startup/ScreenInitModule.h"
#include "core/startup/ui/NetworkCheckInitModule.h"
#include "core/tween/TweenInitModule.h"
#include "game/scene/ProjectInitSettingsAsset.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>

#include <fstream>

using namespace Orchardine;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace
{
// A null slot becomes "(empty)" instead of being skipped, so a comparison of the names also checks
// the position of the gaps.
std::vector<std::string> Names(const ProjectInitSettings& settings)
{
    std::vector<std::string> names;
    for (const auto& module : settings.Modules())
        names.push_back(module ? module->ModuleName() : "(empty)");
    return names;
}

// Writes `json` to a file of its own and reads it as init settings.
std::unique_ptr<ProjectInitSettings> LoadText(const Testing::TempDir& folder, const std::string& json)
{
    // The stream is a temporary, destroyed at the end of this statement. That flushes and closes
    // the file before Load opens it on the next line.
    std::ofstream(folder / "settings.json") << json;
    return ProjectInitSettingsAsset::Load(folder / "settings.json");
}
} // namespace

TEST(InitSettingsAsset, AuthoredListRunsTheStoreFirstAndCarriesEachModulesSettings)
{
    std::unique_ptr<ProjectInitSettings> settings = ProjectInitSettingsAsset::Load();
    EXPECT_THAT(Names(*settings), ElementsAre("Save Controller", "Tween", "Audio Controller", "Haptic",
                                              "Screen Settings", "Network Check"));
    // The pointer form of the cast gives null when the last module has another type, and the
    // assertion below then ends the test before the pointer is used.
    auto* network = dynamic_cast<NetworkCheckInitModule*>(settings->modules.back().get());
    ASSERT_NE(network, nullptr);
    EXPECT_THAT(network->probeUrl, ::testing::StartsWith("https://")) << "the probe address is a setting";
    EXPECT_FALSE(network->forceCheck);
    EXPECT_EQ(settings->cloudApiUrl, "") << "no back end is authored: the saves stay on this device";
}

TEST(InitSettingsAsset, SettingsReachTheModuleObjectsAndNullIsAnEmptySlot)
{
    Testing::TempDir folder;
    auto settings = LoadText(folder, R"({"cloudSave": {"apiUrl": "http://127.0.0.1:8080"}, "modules": [
        {"module": "Save Controller", "settings": {"autoSaveDelay": 12.5, "namedFiles": ["extra"]}},
        null,
        {"module": "Tween", "settings": {"tweensUpdateCount": 64}},
        {"module": "Audio Controller", "settings": {"musicClip": "", "musicVolume": 0.25}},
        {"module": "Screen Settings", "settings": {"defaultFrameRate": "Rate120", "sleepTimeout": 30}},
        {"module": "Network Check", "settings": {"probeUrl": "http://127.0.0.1:9/probe", "forceCheck": true}}
    ]})");
    EXPECT_THAT(Names(*settings), ElementsAre("Save Controller", "(empty)", "Tween", "Audio Controller",
                                              "Screen Settings", "Network Check"));
    // Indexes count the null slot: Tween is the third entry of the JSON and so modules[2]. The
    // reference casts throw std::bad_cast on a wrong type, which fails the test. Slot 1 holds no
    // object and must not be dereferenced here.
    auto& save = dynamic_cast<SaveInitModule&>(*settings->modules[0]);
    // Exact comparison works because 12.5, like 0.25 below, has an exact binary form; a value such
    // as 0.1 would differ between float and double.
    EXPECT_EQ(save.autoSaveDelay, 12.5f);
    EXPECT_THAT(save.namedFiles, ElementsAre("extra"));
    EXPECT_EQ(save.webGLPrefix, SaveInitModule().webGLPrefix) << "an absent setting keeps its default";
    EXPECT_EQ(dynamic_cast<TweenInitModule&>(*settings->modules[2]).tweensUpdateCount, 64);
    auto& audio = dynamic_cast<AudioInitModule&>(*settings->modules[3]);
    EXPECT_EQ(audio.settings.musicClip, "");
    EXPECT_EQ(audio.settings.musicVolume, 0.25f);
    auto& screen = dynamic_cast<ScreenInitModule&>(*settings->modules[4]);
    EXPECT_EQ(screen.defaultFrameRate, AllowedFrameRates::Rate120);
    EXPECT_EQ(screen.sleepTimeout, 30);
    auto& network = dynamic_cast<NetworkCheckInitModule&>(*settings->modules[5]);
    EXPECT_EQ(network.probeUrl, "http://127.0.0.1:9/probe");
    EXPECT_TRUE(network.forceCheck);
    EXPECT_EQ(settings->cloudApiUrl, "http://127.0.0.1:8080");
}

namespace
{
// One malformed text and the error it must give: `field` is compared whole, `problem` only as a
// part of the message.
struct BadCase
{
    const char* json;
    const char* field;
    const char* problem;
};
class MalformedInitSettings : public ::testing::TestWithParam<BadCase>
{
};
} // namespace

TEST_P(MalformedInitSettings, AreReportedWithFileAndField)
{
    Testing::TempDir folder;
    try
    {
        // FAIL records the failure and returns, so it is reached only if the load throws nothing.
        // An exception of another type passes the catch below and fails the test too.
        LoadText(folder, GetParam().json);
        FAIL() << "accepted";
    }
    catch (const AssetError& error)
    {
        EXPECT_EQ(error.File(), (folder / "settings.json").string());
        EXPECT_EQ(error.FieldPath(), GetParam().field);
        EXPECT_THAT(error.Problem(), HasSubstr(GetParam().problem));
    }
}

// Paths count from zero, so an unknown second module is reported at modules[1].module. An order
// error is placed on the module that comes too early: Haptic at index 0, not the Save Controller
// after it. With "modul" the report names the absent "module", not the misspelled key.
INSTANTIATE_TEST_SUITE_P(
    Table, MalformedInitSettings,
    ::testing::Values(
        BadCase{R"({"modules": [{"module": "Save Controller"}, {"module": "Lives System"}]})",
                "modules[1].module", "unknown module \"Lives System\""},
        BadCase{R"({"modules": [{"module": "Haptic"}, {"module": "Save Controller"}]})", "modules[0].module",
                "must come after \"Save Controller\""},
        BadCase{R"({"modules": [{"module": "Save Controller", "settings": {"autoSaveDelai": 3}}]})",
                "modules[0].settings.autoSaveDelai", "unknown field"},
        BadCase{R"({"modules": [{"module": "Save Controller", "settings": {"autoSaveDelay": "often"}}]})",
                "modules[0].settings.autoSaveDelay", "expected a number"},
        BadCase{R"({"modules": [{"module": "Screen Settings", "settings": {"defaultFrameRate": "Rate75"}}]})",
                "modules[0].settings.defaultFrameRate", "unknown value \"Rate75\""},
        BadCase{
            R"({"modules": [{"module": "Network Check", "settings": {"probeUrl": "file:///etc/passwd"}}]})",
            "modules[0].settings.probeUrl", "http:// or https://"},
        BadCase{R"({"cloudSave": {"apiUrl": "ftp://saves"}, "modules": []})", "cloudSave.apiUrl",
                "http:// or https://"},
        BadCase{R"({"cloudSave": {"url": "http://saves"}, "modules": []})", "cloudSave.url", "unknown field"},
        BadCase{R"({"modules": [{"modul": "Tween"}]})", "modules[0].module", "missing field"},
        BadCase{R"({"modules": [{"module": "Tween", "order": 800}]})", "modules[0].order", "unknown field"},
        BadCase{R"({"modules": {"Tween": {}}})", "modules", "expected an array"},
        BadCase{R"({"modules": [}})", "", "invalid JSON"}));
