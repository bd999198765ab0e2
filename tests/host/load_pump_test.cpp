// LoadPump: the progress bar it follows answers and shows what a bar of its own would, whether
// its steps were counted for it between deliveries or reached it, and its dialog's input is
// delivered while the load runs.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <utility>

#include "host/gui/editor_window.h"
#include "host/gui/load_pump.h"
#include "host/gui/screenshot_png.h"
#include "tests/support/plain_window.h"

namespace {

constexpr wchar_t kDialogClass[] = L"ZqLoadPumpTestDialog";

// A window standing for the load's dialog, with two equal bars: the one a load steps, which the
// pump follows (the first bar stepped), and one stepped alike that nothing follows.
class TwoBars {
 public:
  TwoBars() {
    PrepareCommonControls();
    m_dialog = MakePlainWindow(kDialogClass, L"Loading", 320, 90);
    for (int b = 0; b < 2; ++b)
      m_bars[b] = CreateWindowExW(0, PROGRESS_CLASSW, L"", WS_CHILD | WS_VISIBLE, 10, 10 + 40 * b,
                                  300, 30, m_dialog, nullptr, GetModuleHandleW(nullptr), nullptr);
  }
  ~TwoBars() {
    if (m_dialog) DestroyWindow(m_dialog);
  }
  HWND Dialog() const { return m_dialog; }
  HWND Followed() const { return m_bars[0]; }
  HWND Own() const { return m_bars[1]; }
  // Sends `message` to both bars: the answers, the followed bar's first.
  std::pair<LRESULT, LRESULT> Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    const LRESULT followed = SendMessageW(m_bars[0], message, wParam, lParam);
    return {followed, SendMessageW(m_bars[1], message, wParam, lParam)};
  }
  // `bar` as it shows on the screen, after what waits has been painted.
  Picture Shown(HWND bar) const {
    UpdateWindow(m_dialog);
    Picture whole;
    CaptureWindowPicture(m_dialog, &whole);
    RECT rect;
    GetWindowRect(bar, &rect);
    MapWindowPoints(nullptr, m_dialog, reinterpret_cast<POINT*>(&rect), 2);
    Picture part;
    part.width = rect.right - rect.left;
    part.height = rect.bottom - rect.top;
    for (int y = rect.top; y < rect.bottom && y < whole.height; ++y)
      for (int x = rect.left; x < rect.right && x < whole.width; ++x)
        part.pixels.push_back(whole.At(x, y));
    return part;
  }

 private:
  HWND m_dialog = nullptr;
  HWND m_bars[2] = {nullptr, nullptr};
};

TEST(LoadPumpTest, TheFollowedBarAnswersAndShowsWhatABarOfItsOwnWould) {
  TwoBars bars;
  struct Step {
    const char* what;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    int times;
  } steps[] = {
      {"a range of 0..50", PBM_SETRANGE32, 0, 50, 1},
      {"steps of 1", PBM_SETSTEP, 1, 0, 1},
      {"twenty steps", PBM_STEPIT, 0, 0, 20},
      {"the position asked between steps", PBM_GETPOS, 0, 0, 1},
      {"steps of 7", PBM_SETSTEP, 7, 0, 1},
      {"steps past the end of the range, where a bar starts over", PBM_STEPIT, 0, 0, 6},
      {"moved to 12", PBM_SETPOS, 12, 0, 1},
      {"moved by 5", PBM_DELTAPOS, 5, 0, 1},
      {"backwards steps", PBM_SETSTEP, static_cast<WPARAM>(-3), 0, 1},
      {"down to below the start", PBM_STEPIT, 0, 0, 9},
      {"steps of 1 again", PBM_SETSTEP, 1, 0, 1},
      {"forty steps", PBM_STEPIT, 0, 0, 40},
  };
  {
    LoadPump pump;
    for (const Step& step : steps) {
      SCOPED_TRACE(step.what);
      for (int t = 0; t < step.times; ++t) {
        const auto [followed, own] = bars.Send(step.message, step.wParam, step.lParam);
        EXPECT_EQ(own, followed) << "answer " << t + 1;
        const auto [followedAt, ownAt] = bars.Send(PBM_GETPOS);
        EXPECT_EQ(ownAt, followedAt) << "position after " << t + 1;
      }
    }
  }
  // Once the load is over the bar holds its own position and draws it.
  const auto [followedAt, ownAt] = bars.Send(PBM_GETPOS);
  EXPECT_EQ(ownAt, followedAt);
  const Picture followed = bars.Shown(bars.Followed());
  const Picture own = bars.Shown(bars.Own());
  ASSERT_GT(own.width, 0) << "the bars could not be captured";
  EXPECT_TRUE(followed.pixels == own.pixels) << "the followed bar shows another position";
}

TEST(LoadPumpTest, InputForTheDialogArrivesWhileItsStepsAreCounted) {
  TwoBars bars;
  LoadPump pump;
  SendMessageW(bars.Followed(), PBM_SETRANGE32, 0, 1000000);
  SendMessageW(bars.Followed(), PBM_SETSTEP, 1, 0);
  SendMessageW(bars.Followed(), PBM_STEPIT, 0, 0);  // the first step delivers at once
  PostMessageW(bars.Dialog(), WM_APP, 0, 0);
  // The load reads no messages: only its later steps deliver this one.
  bool arrived = false;
  int steps = 0;
  for (const DWORD started = GetTickCount(); !arrived && GetTickCount() - started < 5000;) {
    SendMessageW(bars.Followed(), PBM_STEPIT, 0, 0);
    ++steps;
    MSG waiting;
    arrived = !PeekMessageW(&waiting, bars.Dialog(), WM_APP, WM_APP, PM_NOREMOVE);
  }
  EXPECT_TRUE(arrived) << "the message still waited after " << steps << " steps";
  EXPECT_EQ(steps + 1, SendMessageW(bars.Followed(), PBM_GETPOS, 0, 0))
      << "the bar's position is not its steps";
}

}  // namespace
