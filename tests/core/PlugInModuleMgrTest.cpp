// The plug-in manager with module libraries of every kind, built from the test sources and copied
// into the program folder; the modules log their calls to a file.
#include "core/PlugInModuleMgr.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "core/CAstroContext.h"
#include "core/IAtRdApiManage.h"
#include "core/ProgramFolderFixture.h"
#include "platform/base/DynamicLibrary.h"

namespace {

namespace fs = std::filesystem;

// Gives each test its own manager, taken from a fresh context, and a call log inside the temporary
// folder, so counts start from zero. Two environment variables steer the module libraries: one
// names the log file, the other lists the calls that are to fail.
class PlugInTest : public ProgramFolderTest {
 protected:
  // The base class runs first, so the program folder is already the temporary one when the context
  // is built. The downcast below gives the tests the concrete manager, whose path lists they read.
  void SetUp() override {
    ProgramFolderTest::SetUp();
    log_ = temp_.Path() / "calls.log";
    setenv("ALMANAC_TEST_PLUGIN_LOG", log_.c_str(), 1);
    // A value left over from the calling shell would make modules fail in tests that expect them
    // to load.
    unsetenv("ALMANAC_TEST_PLUGIN_FAIL");
    context_ = std::make_unique<CAstroContext>();
    IPlugInModuleMgr* mgr = nullptr;
    ASSERT_EQ(context_->GetPlugInModuleMgr(&mgr), 1);
    mgr_ = static_cast<PlugInModuleMgr*>(mgr);
  }
  // The context is destroyed while the variables and the temporary program folder are still in
  // place, so whatever its destructor does sees the test's settings. mgr_ came from that context
  // and must not be used afterwards.
  void TearDown() override {
    context_.reset();
    unsetenv("ALMANAC_TEST_PLUGIN_LOG");
    unsetenv("ALMANAC_TEST_PLUGIN_FAIL");
    ProgramFolderTest::TearDown();
  }
  // Copies the test module of a kind into the program folder under a file name.
  void Install(const std::string& kind, const std::string& file) {
    // Names such as sub/Lib.so need their folder first; for a plain name the program folder
    // already exists and nothing happens.
    fs::create_directories((program_ / file).parent_path());
    // One built library can stand in for several modules, because log lines begin with the
    // installed name: tool.so copied as T1.so and T2.so logs "T1 ..." and "T2 ...".
    fs::copy_file(fs::path(ALMANAC_TEST_PLUGIN_DIR) / (kind + ".so"), program_ / file,
                  fs::copy_options::overwrite_existing);
  }
  // Replaces the whole file. The stream is a temporary that closes at the end of the statement, so
  // the text is on disk before the manager reads it.
  void WritePaths(const std::string& text) { std::ofstream(program_ / "PlugInPath.ini") << text; }
  // Reads the log afresh on each call. With no log file yet the list is empty, so Count gives 0.
  std::vector<std::string> Calls() {
    std::ifstream in(log_);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // Compares whole lines, so the call must be spelled exactly as logged, module name included.
  std::size_t Count(const std::string& call) {
    const auto calls = Calls();
    return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), call));
  }

  fs::path log_;
  std::unique_ptr<CAstroContext> context_;
  PlugInModuleMgr* mgr_ = nullptr;
};

using Paths = std::vector<std::string>;

TEST_F(PlugInTest, PathBlocksAreReadByTheirMarkers) {
  // A BEGIN drops what was collected before it, so stray.dll vanishes. Spaces around a name are
  // trimmed and lines of spaces skipped, but a tab stays part of the name. The END marker followed
  // by a carriage return still counts, and late.dll, in a second augur block, is not added.
  WritePaths(
      "stray.dll\n[CUSTOM_MODULE_PATH_BEGIN]\n  c1.dll  \n      \n\tc2.dll\n[CUSTOM_MODULE_PATH_END]\r\n"
      "loose.dll\n[AUGUR_MODULE_PATH_END]\n[TOOL_MODULE_PATH_BEGIN]\nt.dll\n[TOOL_MODULE_PATH_END]\n"
      "[AUGUR_MODULE_PATH_BEGIN]\nlate.dll\n[AUGUR_MODULE_PATH_END]\n");
  ASSERT_TRUE(mgr_->ReadPlugInPaths());
  EXPECT_EQ(mgr_->CustomPaths(), (Paths{"c1.dll", "\tc2.dll"}));
  EXPECT_EQ(mgr_->AugurPaths(), (Paths{"loose.dll"}));  // an END takes what was collected since the last marker
  EXPECT_EQ(mgr_->ToolPaths(), (Paths{"t.dll"}));
  // A missing file is no error: the read succeeds and empties the three lists, so paths from the
  // earlier read don't linger.
  fs::remove(program_ / "PlugInPath.ini");
  ASSERT_TRUE(mgr_->ReadPlugInPaths());
  EXPECT_TRUE(mgr_->AugurPaths().empty() && mgr_->CustomPaths().empty() && mgr_->ToolPaths().empty());
}

TEST_F(PlugInTest, LibraryNamesStayInsideTheProgramFolder) {
  Install("flash", "Flash.so");
  Install("flash", "sub/Lib.so");
  Install("flash", "plain");
  // This file exists just above the program folder, so the refusals of the names leading to it
  // come from where it lies, not from a missing file.
  std::ofstream(temp_.Path() / "Outside.so") << "x";
  // The .dll ending, in either case, becomes .so, and backslashes become slashes. An absolute path
  // is accepted as long as it lies inside the program folder.
  EXPECT_EQ(platform::ResolveLibraryName("Flash.dll"), program_ / "Flash.so");
  EXPECT_EQ(platform::ResolveLibraryName("sub\\Lib.DLL"), program_ / "sub/Lib.so");
  EXPECT_EQ(platform::ResolveLibraryName("plain"), program_ / "plain");
  EXPECT_EQ(platform::ResolveLibraryName((program_ / "Flash.so").string()), program_ / "Flash.so");
  // The second name goes through a folder that exists before it climbs out, so checking just the
  // start of a path would not catch it. The last one is the program folder itself, not a library.
  const Paths refusedNames = {"../Outside.dll", "sub/../../Outside.dll", (temp_.Path() / "Outside.so").string(),
                              "Missing.dll", "", "."};
  for (const std::string& refused : refusedNames) {
    EXPECT_TRUE(platform::ResolveLibraryName(refused).empty()) << refused;
    EXPECT_EQ(LoadLibraryA(refused.c_str()), nullptr) << refused;
  }
}

TEST_F(PlugInTest, ModulesOfEveryKindLoadRouteAndUnload) {
  Install("augur", "Augur.so");
  Install("custom", "C1.so");
  Install("custom", "C3.so");
  Install("tool", "T1.so");
  Install("tool", "T2.so");
  Install("flash", "Flash.so");
  Install("almana", "Orlith.so");
  WritePaths(
      "[AUGUR_MODULE_PATH_BEGIN]\nAugur.dll\n[AUGUR_MODULE_PATH_END]\n"
      "[CUSTOM_MODULE_PATH_BEGIN]\nC1.dll\nC2.dll\nC3.dll\n[CUSTOM_MODULE_PATH_END]\n"
      "[TOOL_MODULE_PATH_BEGIN]\nT1.dll\nT2.dll\nT1.dll\n[TOOL_MODULE_PATH_END]\n");
  // C2.dll is listed but not installed; a missing library is passed over without making the load
  // fail.
  ASSERT_TRUE(mgr_->LoadModules());

  Paths names;
  ASSERT_TRUE(mgr_->GetAugurModuleNames(names));
  EXPECT_EQ(names, Paths{"Augur"});
  IAugurModule* augur = nullptr;
  EXPECT_TRUE(mgr_->FindAugurModule("Augur", augur));
  EXPECT_NE(augur, nullptr);
  // A failed lookup also clears the pointer, which still held the module found before.
  EXPECT_FALSE(mgr_->FindAugurModule("Other", augur));
  EXPECT_EQ(augur, nullptr);
  mgr_->NotifyAugurModules();
  EXPECT_EQ(Count("Augur Notify"), 1u);

  std::int32_t id = 0;
  // Custom ids are 30000 plus 1000 for each place in the list: C1 is at place 0 and gets 30000, C3
  // at place 2 gets 32000.
  EXPECT_TRUE(mgr_->FindCustomModuleId("C3", id));
  EXPECT_EQ(id, 32000);  // the missing C2 still used up 31000
  std::vector<CustomModuleInfo> infos;
  ASSERT_TRUE(mgr_->GetCustomModuleInfos(infos));
  ASSERT_EQ(infos.size(), 2u);
  EXPECT_EQ(infos[0].id, 30000);
  ICustomModule* custom = nullptr;
  EXPECT_TRUE(mgr_->GetCustomModule(32000, custom));
  EXPECT_FALSE(mgr_->GetCustomModule(31000, custom));
  EXPECT_EQ(Count("Flash Get"), 2u);  // one Flash object per custom module

  // T1 is listed twice: two modules, ids 20000 and 22000.
  EXPECT_TRUE(mgr_->FindToolCommandId("T2.open", id));
  // T2 is second in the tool list, so its block starts at 20000 + 1000 = 21000, and this command
  // is number 1 within it.
  EXPECT_EQ(id, 21001);
  // Each module owns the 1000 ids from its base: 21500 and 21999 go to T2, 20000 to the first T1
  // and 22000 to the second. Three modules end at 22999, so 23000 has no owner, nor has 19999
  // below the first block.
  for (std::uint32_t command : {21500u, 21999u, 20000u, 22000u}) EXPECT_TRUE(mgr_->RouteToolCommand(command));
  EXPECT_FALSE(mgr_->RouteToolCommand(23000));
  EXPECT_FALSE(mgr_->RouteToolCommand(19999));
  EXPECT_EQ(Count("T2 Run21500") + Count("T2 Run21999") + Count("T1 Run20000") + Count("T1 Run22000"), 4u);

  void* shared = nullptr;
  void* again = nullptr;
  void* own = nullptr;
  ASSERT_TRUE(context_->GetFlashObject(&shared, true));
  ASSERT_TRUE(context_->GetFlashObject(&again, true));
  ASSERT_TRUE(context_->GetFlashObject(&own, false));
  EXPECT_EQ(shared, again);
  EXPECT_NE(shared, own);
  // Two objects for the custom modules, one shared object handed out twice, and one separate
  // object make four.
  EXPECT_EQ(Count("Flash Get"), 4u);

  IAlmanaModule* almana = nullptr;
  EXPECT_TRUE(mgr_->GetAlmanaObject(almana));
  IAtRdApiManage* host = nullptr;
  ASSERT_EQ(context_->GetAtRdApiManage(&host), 1);
  host->Notify();
  // Both copies of T1 registered an observer of their own, so one Notify reaches T1 twice.
  EXPECT_EQ(Count("T1 Update"), 2u);
  EXPECT_FALSE(mgr_->GetAuxModule(reinterpret_cast<void**>(&own)) || mgr_->HasAuxModule() || mgr_->GetModuleObject(&own));

  ASSERT_TRUE(mgr_->UnloadModules());
  // The unload releases the objects handed out above as well, so shared, again and own must not be
  // used from here on.
  EXPECT_EQ(Count("Flash Release"), 4u);
  EXPECT_EQ(Count("T1 Uninit"), 2u);
  EXPECT_EQ(Count("T1 Release"), 2u);
  EXPECT_EQ(Count("Orlith Release"), 1u);
  EXPECT_FALSE(mgr_->GetAtRdApiManage(&host));
  EXPECT_FALSE(mgr_->GetAlmanaObject(almana));
  EXPECT_FALSE(mgr_->RouteToolCommand(21500));
}

TEST_F(PlugInTest, FailedModulesLeaveNothingBehind) {
  Install("augur_norelease", "NoRelease.so");
  Install("custom", "BadGet.so");
  Install("tool", "Good.so");
  Install("tool", "BadInit.so");
  Install("almana", "Orlith.so");
  WritePaths(
      "[AUGUR_MODULE_PATH_BEGIN]\nNoRelease.dll\n[AUGUR_MODULE_PATH_END]\n"
      "[CUSTOM_MODULE_PATH_BEGIN]\nBadGet.dll\n[CUSTOM_MODULE_PATH_END]\n"
      "[TOOL_MODULE_PATH_BEGIN]\nBadInit.dll\nGood.dll\n[TOOL_MODULE_PATH_END]\n");
  // Each entry is a module name and the call that is to fail, separated by spaces.
  setenv("ALMANAC_TEST_PLUGIN_FAIL", "BadGet.Get BadInit.Init", 1);
  // One failing module makes the result false, but loading goes on with the rest: Good comes after
  // BadInit in the list and is still there below.
  EXPECT_FALSE(mgr_->LoadModules());
  Paths names;
  mgr_->GetAugurModuleNames(names);
  EXPECT_TRUE(names.empty());
  std::vector<CustomModuleInfo> customs;
  EXPECT_FALSE(mgr_->GetCustomModuleInfos(customs));
  std::vector<ToolModuleInfo> tools;
  ASSERT_TRUE(mgr_->GetToolModuleInfos(tools));
  EXPECT_EQ(tools.size(), 1u);
  // The module whose Init failed took its observer back before its library went away.
  EXPECT_EQ(Count("BadInit Uninit"), 1u);
  EXPECT_EQ(Count("BadInit Release"), 1u);
  IAtRdApiManage* host = nullptr;
  ASSERT_EQ(context_->GetAtRdApiManage(&host), 1);
  host->Notify();
  EXPECT_EQ(Count("Good Update"), 1u);
  EXPECT_EQ(Count("BadInit Update"), 0u);
  EXPECT_TRUE(mgr_->RouteToolCommand(21000));  // Good's own id, though BadInit held the first

  // A second load unloads the modules first and keeps one calendar-view module.
  unsetenv("ALMANAC_TEST_PLUGIN_FAIL");
  EXPECT_FALSE(mgr_->LoadModules());  // the augur module still lacks its release export
  EXPECT_EQ(Count("Orlith Get"), 2u);  // the unload released it, the load made it again
  EXPECT_EQ(Count("Orlith Release"), 1u);
  mgr_->UnloadModules();
  // An empty path file leaves no listed modules, so Orlith is the one module left to load.
  WritePaths("");
  ASSERT_TRUE(mgr_->LoadModules());
  ASSERT_TRUE(mgr_->LoadModules());  // nothing but Orlith loaded: it is not loaded again
  // The three calls come from the failing load, the load after it and the first of the two loads
  // just above. The releases below must match them.
  EXPECT_EQ(Count("Orlith Get"), 3u);
  EXPECT_TRUE(mgr_->UnloadModules());
  EXPECT_EQ(Count("Orlith Release"), 3u);
}

// Flash.so and Orlith.so are found by their fixed names, without an entry in PlugInPath.ini; here
// that file does not exist at all.
TEST_F(PlugInTest, WithoutPathsTheHostFlashAndOrlithStillLoad) {
  Install("flash", "Flash.so");
  Install("almana", "Orlith.so");
  ASSERT_TRUE(mgr_->LoadModules());
  IAtRdApiManage* host = nullptr;
  EXPECT_TRUE(mgr_->GetAtRdApiManage(&host));
  IAlmanaModule* almana = nullptr;
  EXPECT_TRUE(mgr_->GetAlmanaObject(almana));
  void* flash = nullptr;
  EXPECT_TRUE(mgr_->GetFlashObject(&flash, false));
  EXPECT_TRUE(mgr_->UnloadModules());
  // After the unload the request fails and also clears the pointer, which still held an object
  // from before.
  EXPECT_FALSE(mgr_->GetFlashObject(&flash, true));
  EXPECT_EQ(flash, nullptr);
}

// An install that others can change: a Flash library they can write, an Orlith that is a link to
// a library outside the program folder, a custom module in a folder they can write. None of them
// is loaded, as if it were missing; a module that only the user could have put there still is.
TEST_F(PlugInTest, ModulesThatOthersCouldChangeAreNotLoaded) {
  Install("flash", "Flash.so");
  // The library itself is sound and would load; write permission for group and others is what
  // rules it out.
  fs::permissions(program_ / "Flash.so", fs::perms(0666));
  fs::copy_file(fs::path(ALMANAC_TEST_PLUGIN_DIR) / "almana.so", temp_.Path() / "Orlith.so");
  // The link's own name lies inside the program folder, so the check has to look at where it
  // leads.
  fs::create_symlink(temp_.Path() / "Orlith.so", program_ / "Orlith.so");
  Install("custom", "shared/C1.so");
  // The file's own mode is untouched here. Anyone who can write to the folder could swap the file,
  // so the folder's mode counts too.
  fs::permissions(program_ / "shared", fs::perms(0777));
  Install("custom", "C2.so");
  WritePaths("[CUSTOM_MODULE_PATH_BEGIN]\nshared/C1.dll\nC2.dll\n[CUSTOM_MODULE_PATH_END]\n");
  ASSERT_TRUE(mgr_->LoadModules());
  std::vector<CustomModuleInfo> infos;
  ASSERT_TRUE(mgr_->GetCustomModuleInfos(infos));
  ASSERT_EQ(infos.size(), 1u);
  // The refused C1 still used up 30000, just as a missing library does, so C2 keeps the id of its
  // place in the list.
  EXPECT_EQ(infos[0].id, 31000);
  IAlmanaModule* almana = nullptr;
  EXPECT_FALSE(mgr_->GetAlmanaObject(almana));
  void* flash = nullptr;
  EXPECT_FALSE(mgr_->GetFlashObject(&flash, true));
  // No logged call means the refused libraries were turned away before any of these functions ran.
  EXPECT_EQ(Count("Flash Get") + Count("Orlith Get") + Count("C1 Init"), 0u);
  ASSERT_TRUE(mgr_->UnloadModules());

  // Put right, they load.
  fs::permissions(program_ / "Flash.so", fs::perms(0644));
  fs::permissions(program_ / "shared", fs::perms(0755));
  // The link has to go first, because copy_file without options fails when the target already
  // exists.
  fs::remove(program_ / "Orlith.so");
  fs::copy_file(temp_.Path() / "Orlith.so", program_ / "Orlith.so");
  WritePaths("[CUSTOM_MODULE_PATH_BEGIN]\nshared/C1.dll\nC2.dll\n[CUSTOM_MODULE_PATH_END]\n");
  ASSERT_TRUE(mgr_->LoadModules());
  ASSERT_TRUE(mgr_->GetCustomModuleInfos(infos));
  EXPECT_EQ(infos.size(), 2u);
  EXPECT_TRUE(mgr_->GetAlmanaObject(almana));
  EXPECT_TRUE(mgr_->GetFlashObject(&flash, true));
  EXPECT_TRUE(mgr_->UnloadModules());
}

}  // namespace
