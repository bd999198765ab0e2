// CProgressCtrl over the real progress bar: the 16-bit range, stepping and binding.
#include "framework/cprogressctrl.h"

#include <gtest/gtest.h>

#include "tests/framework/form_dialog.h"

namespace {

// Each test gets a fixture of its own, and with it a new dialog and window. bar() returns the
// dialog's member by reference, so a test sees the binding change when the window goes or comes
// back.
class ProgressTest : public testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp skips the test body, so no test runs against a bar without a
    // window.
    ASSERT_TRUE(dialog.Create(IDD_TEST_FORM));
    ASSERT_NE(nullptr, bar().m_hWnd) << "DDX_Control binds the bar when the dialog opens";
  }
  CProgressCtrl& bar() { return dialog.m_bar; }
  FormDialog dialog;
};

TEST_F(ProgressTest, RangeTravelsInSixteenBits) {
  wchar_t className[32] = L"";
  GetClassNameW(bar().m_hWnd, className, 32);
  EXPECT_STREQ(L"msctls_progress32", className);

  struct Row {
    int lower, upper;                  // as an int-holding caller passes them
    int expectedLower, expectedUpper;  // what the control reports
  } rows[] = {
      {0, 100, 0, 100},      // fits
      {5, 12, 5, 12},        // non-zero lower bound
      {0, 70000, 0, 4464},   // 70000 modulo 65536
      {0, 40000, 0, 40000},  // above 32767 still fits the 16-bit word
      {1, 65537, 1, 1},      // 65537 modulo 65536
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.lower << ".." << row.upper);
    bar().SetRange(row.lower, row.upper);
    // No row expects -99, so an output that GetRange failed to write would show up.
    int lower = -99, upper = -99;
    bar().GetRange(lower, upper);
    EXPECT_EQ(row.expectedLower, lower);
    EXPECT_EQ(row.expectedUpper, upper);
  }
}

TEST_F(ProgressTest, StepsFillTheBar) {
  bar().SetRange(0, 12);
  EXPECT_EQ(0, bar().SetPos(0));
  EXPECT_EQ(10, bar().SetStep(1)) << "the control's own step before";
  // The return value lags one step behind: twelve calls give 0 to 11 and leave the bar at 12, its
  // upper bound.
  for (int i = 0; i < 12; ++i) EXPECT_EQ(i, bar().StepIt()) << "the previous position";
  EXPECT_EQ(12, bar().GetPos());
  EXPECT_EQ(12, bar().SetPos(3));
  EXPECT_EQ(3, bar().GetPos());
}

TEST_F(ProgressTest, UnbindsWhenItsWindowGoes) {
  dialog.DestroyWindow();
  EXPECT_EQ(nullptr, bar().m_hWnd) << "the bar follows its window";
  int lower = -99, upper = -99;
  bar().GetRange(lower, upper);
  EXPECT_EQ(-99, lower) << "outputs untouched without a window";
  EXPECT_EQ(-99, upper);
  EXPECT_EQ(0, bar().StepIt());

  // The same dialog object is created a second time, so its data exchange has to bind the bar
  // member to a different window than before.
  ASSERT_TRUE(dialog.Create(IDD_TEST_FORM));
  EXPECT_NE(nullptr, bar().m_hWnd) << "bound again to the new window";
  EXPECT_TRUE(IsWindow(bar().m_hWnd));
}

}  // namespace
