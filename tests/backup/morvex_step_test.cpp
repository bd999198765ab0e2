// The Morvex step on its own: a library that cannot be loaded is reported, one without the
// entry point is not.
#include <gtest/gtest.h>

#include "backup/morvex_step.h"
#include "tests/support/scripted_app.h"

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

}  // namespace
