// SetEditText: a multi-line edit given a text while it is kept from drawing shows on the screen
// exactly what a full repaint of it shows, its scroll bars included, and holds the text, the
// caret and the scroll position a plain WM_SETTEXT leaves.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "host/gui/screenshot_png.h"
#include "host/gui/ui_controls.h"
#include "tests/support/plain_window.h"

namespace {

constexpr wchar_t kHostClass[] = L"ZqEditTextTestHost";

// `count` lines "Line n: 08:00-12:00", each `width` characters or wider.
std::wstring Lines(int count, int width = 0) {
  std::wstring text;
  for (int n = 1; n <= count; ++n) {
    std::wstring line = L"Line " + std::to_wstring(n) + L": 08:00-12:00";
    if (static_cast<int>(line.size()) < width) line.append(width - line.size(), L'x');
    text += line + (n < count ? L"\r\n" : L"");
  }
  return text;
}

// A window on the screen holding a read-only multi-line edit with both scroll bars, as the
// group pane's list of ranges is made, and a second control to hold the focus.
class EditOnScreen {
 public:
  EditOnScreen() {
    m_host = MakePlainWindow(kHostClass, L"edit", 400, 300);
    m_edit = MakeControl(m_host, L"EDIT", L"",
                         WS_BORDER | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_READONLY |
                             ES_AUTOVSCROLL | ES_AUTOHSCROLL,
                         1);
    m_other = MakeControl(m_host, L"EDIT", L"", WS_BORDER, 2);
    Place(m_edit, 10, 10, 300, 200);
    Place(m_other, 10, 240, 100, 24);
    Settle();
  }
  ~EditOnScreen() {
    if (m_host) DestroyWindow(m_host);
  }
  HWND Edit() const { return m_edit; }
  HWND Other() const { return m_other; }

  // Paints what waits and delivers the queue.
  void Settle() {
    UpdateWindow(m_host);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    UpdateWindow(m_host);
  }
  // The window as it shows now.
  Picture Shown() const {
    Picture picture;
    CaptureWindowPicture(m_host, &picture);
    return picture;
  }
  // The window after its edit has been repainted whole, its frame and scroll bars too.
  Picture Repainted() {
    RedrawWindow(m_edit, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Settle();
    return Shown();
  }

 private:
  HWND m_host = nullptr;
  HWND m_edit = nullptr;
  HWND m_other = nullptr;
};

// How many pixels differ between two pictures of one window (all, when the sizes differ).
int DifferentPixels(const Picture& a, const Picture& b) {
  if (a.width != b.width || a.height != b.height) return a.width * a.height + 1;
  int different = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i) different += a.pixels[i] != b.pixels[i];
  return different;
}

TEST(SetEditTextTest, ShowsWhatAFullRepaintShowsWithTheScrollBarsOfTheNewText) {
  struct Row {
    const char* what;
    std::wstring before, after;
    bool focused;      // the edit holds the focus
    int resizeBefore;  // the edit is made this much taller just before, its repaint still pending
  } rows[] = {
      {"empty to a few lines", L"", Lines(3), false, 0},
      {"a few lines to more than fit: a vertical scroll bar's range", Lines(3), Lines(200), false,
       0},
      {"as many lines again, other words", Lines(200), Lines(200, 30), false, 0},
      {"lines wider than the box: a horizontal range", Lines(20), Lines(20, 90), false, 0},
      {"many wide lines back to a few", Lines(200, 90), Lines(3), false, 0},
      {"the same text again", Lines(50), Lines(50), false, 0},
      {"resized just before, its frame not yet repainted", Lines(3), Lines(200), false, 40},
      {"holding the focus", Lines(3), Lines(200), true, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EditOnScreen screen;
    SetWindowTextW(screen.Edit(), row.before.c_str());
    SetFocus(row.focused ? screen.Edit() : screen.Other());
    // The user had scrolled down and to the right, and selected some text.
    SendMessageW(screen.Edit(), EM_LINESCROLL, 5, 10);
    SendMessageW(screen.Edit(), EM_SETSEL, 2, 6);
    screen.Settle();
    if (row.resizeBefore) Place(screen.Edit(), 10, 10, 300, 200 + row.resizeBefore);

    SetEditText(screen.Edit(), row.after.c_str());
    screen.Settle();
    const Picture shown = screen.Shown();
    ASSERT_GT(shown.width, 0) << "the window could not be captured";

    EXPECT_EQ(row.after, std::wstring(WindowText(screen.Edit())));
    DWORD start = 1, end = 1;
    SendMessageW(screen.Edit(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(0u, start) << "the caret goes to the start, as with WM_SETTEXT";
    EXPECT_EQ(0u, end);
    EXPECT_EQ(0, SendMessageW(screen.Edit(), EM_GETFIRSTVISIBLELINE, 0, 0))
        << "the text shows from its first line";
    EXPECT_EQ(row.focused ? screen.Edit() : screen.Other(), GetFocus());

    EXPECT_EQ(0, DifferentPixels(shown, screen.Repainted()))
        << "what the edit shows differs from its full repaint";
  }
}

// The same transitions through a plain WM_SETTEXT: what SetEditText leaves is what it leaves.
TEST(SetEditTextTest, LeavesTheScrollBarsAPlainSetTextLeaves) {
  const std::wstring texts[][2] = {{Lines(3), Lines(200)},
                                   {Lines(200), Lines(3)},
                                   {Lines(20), Lines(20, 90)}};
  for (const auto& [before, after] : texts) {
    SCOPED_TRACE(testing::Message() << "from " << before.size() << " to " << after.size()
                                    << " characters");
    SCROLLINFO bars[2][2] = {};
    for (int way = 0; way < 2; ++way) {
      EditOnScreen screen;
      SetWindowTextW(screen.Edit(), before.c_str());
      screen.Settle();
      if (way == 0)
        SetWindowTextW(screen.Edit(), after.c_str());
      else
        SetEditText(screen.Edit(), after.c_str());
      for (int bar : {SB_HORZ, SB_VERT}) {
        SCROLLINFO& info = bars[way][bar];
        info.cbSize = sizeof(info);
        info.fMask = SIF_ALL;
        GetScrollInfo(screen.Edit(), bar, &info);
      }
    }
    for (int bar : {SB_HORZ, SB_VERT}) {
      SCOPED_TRACE(bar == SB_HORZ ? "horizontal" : "vertical");
      EXPECT_EQ(bars[0][bar].nMin, bars[1][bar].nMin);
      EXPECT_EQ(bars[0][bar].nMax, bars[1][bar].nMax);
      EXPECT_EQ(bars[0][bar].nPage, bars[1][bar].nPage);
      EXPECT_EQ(bars[0][bar].nPos, bars[1][bar].nPos);
    }
  }
}

}  // namespace
