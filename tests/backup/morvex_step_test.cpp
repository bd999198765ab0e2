// The Morvex step on its own: where the library is found, never in the current directory; a
// library that cannot be found is reported, one without the entry point is not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backup/morvex_step.h"
#include "tests/backup/backup_fixture.h"
#include "tests/support/path_folder.h"
#include "tests/support/planted_library.h"
#include "tests/support/scripted_app.h"
#include "tools/morvex/morvex_controls.h"

namespace {

TEST(MorvexStep, LibraryThatCannotBeLoadedIsReported) {
  ScriptedApp app;
  RunMorvexStep(L"NoSuchMorvexLibrary.dll");
  ASSERT_EQ(1u, app.boxes.size());
  EXPECT_STREQ(L"Can not load Morvex.dll!", app.boxes[0].text);
  EXPECT_EQ(static_cast<UINT>(MB_OK), app.boxes[0].type & 0xF);
}

TEST(MorvexStep, LibraryWithoutTheEntryPointIsPassedOverSilently) {
  ScriptedApp app;
  RunMorvexStep(L"zqplugin.dll");
  EXPECT_TRUE(app.boxes.empty()) << testing::PrintToString(app.boxes.size());
}

// The backup tests' installation: the current directory is the root folder, which is also the
// root path that the Morvex stand-in records when its set-up runs.
class MorvexStepTest : public BackupTest {};

TEST_F(MorvexStepTest, LibraryIsNeverTakenFromTheCurrentDirectory) {
  struct Row {
    const char* what;
    const wchar_t* library;  // passed to the step; a load-marker copy is planted by this name
    bool onPath;  // the output folder's Morvex.dll is copied into a PATH folder by this name
    bool ran;     // the real Morvex set-up ran
  };
  const Row rows[] = {
      {"the application folder's Morvex.dll", L"Morvex.dll", false, true},
      {"a PATH folder's copy", L"MorvexOnPath.dll", true, true},
      {"nothing but the planted copy", L"MorvexPlanted.dll", false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ScratchKey::Delete(MORVEX_KEY);
    m_app.boxes.clear();
    PathFolder path;
    ASSERT_TRUE(PlantLoadMarker(m_root.Path(), row.library));
    if (row.onPath) {
      ASSERT_TRUE(CopyFileW((TestProgramFolder() + L"\\Morvex.dll").c_str(),
                            path.File(row.library).c_str(), FALSE));
    }

    RunMorvexStep(row.library);

    EXPECT_FALSE(WasLoaded(m_root.File(row.library)));
    std::wstring recorded = L"(missing)";
    ScratchKey::GetText(MORVEX_KEY, MORVEX_SEEN_ROOT_VALUE, recorded);
    EXPECT_EQ(row.ran ? m_root.Path() : L"(missing)", recorded);
    std::vector<std::wstring> boxes;
    if (!row.ran) boxes.push_back(L"Can not load Morvex.dll!");
    EXPECT_EQ(boxes, BoxTexts());
  }
}

}  // namespace
