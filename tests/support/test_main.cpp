// The main of every test executable. A message box that no test scripted would wait for a user
// forever; the application object below answers it instead and fails the running test.
#include <gtest/gtest.h>

#include "framework/cwinapp.h"

namespace {

class UnscriptedBoxes : public CWinApp {
 public:
  UnscriptedBoxes() : CWinApp(L"test") {}
  int DoMessageBox(const wchar_t* text, UINT, UINT) override {
    ADD_FAILURE() << "message box shown without a ScriptedApp: " << testing::PrintToString(text);
    return IDCANCEL;
  }
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  UnscriptedBoxes unscripted;  // below every application object a test makes
  return RUN_ALL_TESTS();
}
