// The text view on the screen: the text read back whole, what it shows scrolled by the bars, the
// wheel and the keys (compared by pixels with a view of the lines from there), the lines the
// mouse and the keys select and what Ctrl+C copies, a new text painted as a full repaint paints
// it, and what a screen reader reads.
#include <windows.h>

#include <oleacc.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/gui/clipboard_text.h"
#include "host/gui/screenshot_png.h"
#include "host/gui/text_view.h"
#include "host/gui/ui_controls.h"
#include "tests/support/plain_window.h"

namespace {

// Drives the text view by the messages that mouse, wheel, keyboard and bars would send it, then
// judges it by what it answers and by pictures of its window. ViewOnScreen makes a host window
// with the view and an edit beside it; its methods send input, let pending painting finish and cut
// the view's client area out of a picture of the host. Expected pictures are not stored: a second
// view, an unscrolled one or a forced full repaint supplies them. The edit takes the focus where a
// selection must not be drawn, because the view highlights its lines only while focused.
constexpr wchar_t kHostClass[] = L"ZqTextViewTestHost";

// Lines `first` to `last` "Line n: 08:00-12:00", each widened with x to `width` characters,
// joined by "\r\n".
std::wstring Lines(int first, int last, int width = 0) {
  std::wstring text;
  for (int n = first; n <= last; ++n) {
    std::wstring line = L"Line " + std::to_wstring(n) + L": 08:00-12:00";
    if (static_cast<int>(line.size()) < width) line.append(width - line.size(), L'x');
    // The last line gets no break, so 1 to 366 gives 366 lines and not an empty one more.
    text += line + (n < last ? L"\r\n" : L"");
  }
  return text;
}

// Holds Ctrl and Shift as the keyboard state says while `press` runs.
void WithKeys(bool control, bool shift, const std::function<void()>& press) {
  // The state set here is that of the calling thread, which is what GetKeyState reads. It works
  // because the view lives on the same thread and SendMessage calls its procedure directly, while
  // `press` is still running.
  BYTE keys[256];
  GetKeyboardState(keys);
  const BYTE saved[2] = {keys[VK_CONTROL], keys[VK_SHIFT]};
  keys[VK_CONTROL] = control ? 0x80 : 0;
  keys[VK_SHIFT] = shift ? 0x80 : 0;
  SetKeyboardState(keys);
  press();
  keys[VK_CONTROL] = saved[0];
  keys[VK_SHIFT] = saved[1];
  SetKeyboardState(keys);
}

// `notches` of the wheel `message` (WM_MOUSEWHEEL, WM_MOUSEHWHEEL) over `view`; up or right
// above 0.
void Wheel(HWND view, UINT message, int notches) {
  // The high word carries the distance as a signed 16-bit number: one notch down is -120, which
  // travels as 0xFF88. The position is left at 0, as the message goes straight to the view and
  // needs no window found under the pointer.
  SendMessageW(view, message, MAKEWPARAM(0, notches * WHEEL_DELTA), 0);
}

// A window on the screen holding a text view with both scroll bars, as the group pane's ranges
// are made, and an edit to hold the focus.
class ViewOnScreen {
 public:
  // The window class has to be registered before a control of it can be made. The text is set
  // after the view has its size, and the focus starts on the edit, so tests that need a focused
  // view move it first.
  explicit ViewOnScreen(const std::wstring& text) {
    RegisterTextView();
    m_host = MakePlainWindow(kHostClass, L"text view", 400, 300);
    m_view = MakeControl(m_host, kTextViewClass, L"", WS_TABSTOP | WS_VSCROLL | WS_HSCROLL, 1,
                         WS_EX_CLIENTEDGE);
    m_other = MakeControl(m_host, L"EDIT", L"", WS_BORDER, 2);
    Place(m_view, 10, 10, 300, 200);
    Place(m_other, 10, 240, 100, 24);
    SetWindowTextW(m_view, text.c_str());
    SetFocus(m_other);
    Settle();
  }
  ~ViewOnScreen() {
    if (m_host) DestroyWindow(m_host);
  }
  ViewOnScreen(const ViewOnScreen&) = delete;
  ViewOnScreen& operator=(const ViewOnScreen&) = delete;
  HWND View() const { return m_view; }
  HWND Other() const { return m_other; }
  int LineHeight() const { return ::LineHeight(m_view); }
  int RowsInView() const {
    RECT client;
    GetClientRect(m_view, &client);
    // Division drops a row cut off at the bottom, so only whole rows count.
    return client.bottom / LineHeight();
  }

  void Settle() {
    // Painting can be pending in the queue and handling messages can cause more, so the host is
    // updated before and after the queue is emptied. The children's paint messages come through
    // the loop.
    UpdateWindow(m_host);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    UpdateWindow(m_host);
  }
  // The view's client area as the screen shows it.
  Picture Client() {
    Settle();
    Picture window;
    Picture client;
    // A failed capture gives a picture of width 0, which the scrolling tests assert against, since
    // two empty pictures would otherwise compare as equal.
    if (!CaptureWindowPicture(m_host, &window)) return client;
    RECT area;
    GetClientRect(m_view, &area);
    // Two moves lead from the view to the picture, which begins at the corner of the host's frame:
    // first into the host's client coordinates, then by the distance from that corner to the
    // client area. If the client area starts 8 right of and 31 below the corner, a point at (12,
    // 12) in the host is pixel (20, 43).
    MapWindowPoints(m_view, m_host, reinterpret_cast<POINT*>(&area), 2);
    POINT origin = {0, 0};
    ClientToScreen(m_host, &origin);
    RECT frame;
    GetWindowRect(m_host, &frame);
    OffsetRect(&area, origin.x - frame.left, origin.y - frame.top);
    client.width = area.right - area.left;
    client.height = area.bottom - area.top;
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x) client.pixels.push_back(window.At(x, y));
    return client;
  }
  // The whole window after the view has been repainted whole, its frame and bars too.
  Picture Repainted() {
    // RDW_FRAME adds the border and bars, and RDW_UPDATENOW paints before the call returns, so the
    // picture taken next is the repainted one.
    RedrawWindow(m_view, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    return Whole();
  }
  Picture Whole() {
    Settle();
    Picture picture;
    CaptureWindowPicture(m_host, &picture);
    return picture;
  }
  void Click(int line, bool shift = false) {
    const int y = line * LineHeight() + LineHeight() / 2;
    // Shift travels in the message's own flags here, not in the keyboard state that Key sets.
    const WPARAM keys = shift ? MK_SHIFT : 0;
    SendMessageW(m_view, WM_LBUTTONDOWN, keys | MK_LBUTTON, MAKELPARAM(20, y));
    SendMessageW(m_view, WM_LBUTTONUP, keys, MAKELPARAM(20, y));
  }
  void Drag(int fromLine, int toLine) {
    const int from = fromLine * LineHeight() + 2, to = toLine * LineHeight() + 2;
    SendMessageW(m_view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, from));
    SendMessageW(m_view, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(24, to));
    SendMessageW(m_view, WM_LBUTTONUP, 0, MAKELPARAM(24, to));
  }
  void Key(WPARAM key, bool control = false, bool shift = false) {
    WithKeys(control, shift, [&] { SendMessageW(m_view, WM_KEYDOWN, key, 1); });
  }
  int FirstLine() const {
    return static_cast<int>(SendMessageW(m_view, EM_GETFIRSTVISIBLELINE, 0, 0));
  }
  SCROLLINFO Bar(int bar) const {
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(m_view, bar, &info);
    return info;
  }
  // Whether scroll bar `object` (OBJID_VSCROLL, OBJID_HSCROLL) is greyed.
  bool Greyed(LONG object) const {
    SCROLLBARINFO info = {};
    info.cbSize = sizeof info;
    GetScrollBarInfo(m_view, object, &info);
    return (info.rgstate[0] & STATE_SYSTEM_UNAVAILABLE) != 0;
  }

 private:
  HWND m_host = nullptr;
  HWND m_view = nullptr;
  HWND m_other = nullptr;
};

// How many pixels differ between two pictures (all, when the sizes differ).
int DifferentPixels(const Picture& a, const Picture& b) {
  // One more than the pixels of `a`, so the answer is above 0 even when `a` is empty.
  if (a.width != b.width || a.height != b.height) return a.width * a.height + 1;
  int different = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i) different += a.pixels[i] != b.pixels[i];
  return different;
}

uint32_t Rgb(COLORREF colour) {
  // A COLORREF keeps red in its lowest byte, while the pictures' pixels are compared with red in
  // the highest of the three, so the two ends change places.
  return (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
}

// The lines of the view (counted from the top of its client area) whose whole row is in the
// highlight colour, but for the text drawn on it.
std::vector<int> HighlightedRows(const Picture& client, int lineHeight) {
  const uint32_t highlight = Rgb(GetSysColor(COLOR_HIGHLIGHT));
  std::vector<int> rows;
  for (int row = 0; (row + 1) * lineHeight <= client.height; ++row) {
    int lit = 0;
    // One line of pixels through the middle of the row is enough. More than half of it must be
    // exactly the highlight colour, which leaves room for the letters drawn on it.
    const int y = row * lineHeight + lineHeight / 2;
    for (int x = 0; x < client.width; ++x) lit += client.At(x, y) == highlight;
    if (lit > client.width / 2) rows.push_back(row);
  }
  return rows;
}

std::vector<int> Range(int first, int last) {
  std::vector<int> range;
  for (int n = first; n <= last; ++n) range.push_back(n);
  return range;
}

TEST(TextViewTest, AnswersItsWholeTextAndItsLinesAsAnEditDoes) {
  const struct Row {
    const char* what;
    std::wstring text;
    int lines;
  } rows[] = {
      {"empty", L"", 1},
      {"one line", L"Monday: 08:00\u201312:00", 1},
      {"a line break at the end: an empty last line", L"a\r\nb\r\n", 3},
      {"a lone line feed or return does not end a line", L"a\nb\rc\r\nd", 2},
      {"empty lines", L"\r\n\r\n", 3},
      {"a year's ranges", Lines(1, 366, 40), 366},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ViewOnScreen screen(row.text);
    EXPECT_EQ(row.text, std::wstring(WindowText(screen.View())));
    EXPECT_EQ(static_cast<LRESULT>(row.text.size()),
              SendMessageW(screen.View(), WM_GETTEXTLENGTH, 0, 0));
    EXPECT_EQ(row.lines, SendMessageW(screen.View(), EM_GETLINECOUNT, 0, 0));
    wchar_t cut[4] = {L'?', L'?', L'?', L'?'};
    // The 3 counts the terminating null, so at most two characters are copied: of the third case,
    // the "a" and the carriage return. The answer is the number copied without the null, 0 for the
    // empty text.
    const LRESULT copied =
        SendMessageW(screen.View(), WM_GETTEXT, 3, reinterpret_cast<LPARAM>(cut));
    EXPECT_EQ(row.text.substr(0, 2), std::wstring(cut, copied)) << "a short buffer gets the start";
    EXPECT_EQ(L'\0', cut[copied]);
  }
}

TEST(TextViewTest, ShowsScrolledWhatAViewOfTheLinesFromThereShows) {
  UINT wheelLines = 3;
  SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &wheelLines, 0);
  const int wheel = static_cast<int>(wheelLines);
  constexpr int kCount = 200;
  const struct Row {
    const char* what;
    bool focused;  // the keys reach a focused view
    std::function<void(ViewOnScreen&)> scroll;
    std::function<int(int rows)> firstLine;
  } rows[] = {
      {"the wheel one notch down", false,
       [](ViewOnScreen& s) { Wheel(s.View(), WM_MOUSEWHEEL, -1); },
       [&](int) { return wheel; }},
      {"the wheel two notches down and one up", false,
       [](ViewOnScreen& s) {
         Wheel(s.View(), WM_MOUSEWHEEL, -2);
         Wheel(s.View(), WM_MOUSEWHEEL, 1);
       },
       [&](int) { return wheel; }},
      {"the wheel up at the top", false,
       [](ViewOnScreen& s) { Wheel(s.View(), WM_MOUSEWHEEL, 1); },
       [](int) { return 0; }},
      {"the bar's arrow five times", false,
       [](ViewOnScreen& s) {
         for (int i = 0; i < 5; ++i) SendMessageW(s.View(), WM_VSCROLL, SB_LINEDOWN, 0);
       },
       [](int) { return 5; }},
      {"the bar a page down", false,
       [](ViewOnScreen& s) { SendMessageW(s.View(), WM_VSCROLL, SB_PAGEDOWN, 0); },
       [](int rows) { return rows; }},
      {"the thumb dragged to line 50", false,
       [](ViewOnScreen& s) {
         SendMessageW(s.View(), WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 50), 0);
         SendMessageW(s.View(), WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 50), 0);
       },
       [](int) { return 50; }},
      {"the bar to its bottom: the last line at the bottom", false,
       [](ViewOnScreen& s) { SendMessageW(s.View(), WM_VSCROLL, SB_BOTTOM, 0); },
       [](int rows) { return kCount - rows; }},
      {"Down past the last line in view", true,
       [](ViewOnScreen& s) {
         for (int i = 0; i < s.RowsInView() + 2; ++i) s.Key(VK_DOWN);
       },
       [](int) { return 3; }},
      {"Page Down twice", true,
       [](ViewOnScreen& s) {
         s.Key(VK_NEXT);
         s.Key(VK_NEXT);
       },
       [](int rows) { return 2 * rows - rows + 1; }},
      {"Ctrl+End, then Ctrl+Home", true,
       [](ViewOnScreen& s) {
         s.Key(VK_END, true);
         s.Key(VK_HOME, true);
       },
       [](int) { return 0; }},
      {"Ctrl+End", true, [](ViewOnScreen& s) { s.Key(VK_END, true); },
       [](int rows) { return kCount - rows; }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ViewOnScreen screen(Lines(1, kCount));
    if (row.focused) SetFocus(screen.View());
    row.scroll(screen);
    // The focus elsewhere again: the selection the keys made is not drawn.
    SetFocus(screen.Other());
    const int first = row.firstLine(screen.RowsInView());
    EXPECT_EQ(first, screen.FirstLine());
    EXPECT_EQ(first, screen.Bar(SB_VERT).nPos) << "the bar shows where the view is";
    // Taken before the second view is made, so that window cannot appear in it.
    const Picture shown = screen.Client();
    ASSERT_GT(shown.width, 0) << "the window could not be captured";
    ViewOnScreen fromThere(Lines(first + 1, kCount));
    EXPECT_EQ(0, DifferentPixels(shown, fromThere.Client()))
        << "what shows differs from the lines from line " << first + 1;
  }
}

TEST(TextViewTest, ShowsScrolledSidewaysTheLinesMovedByTheBarsPosition) {
  const struct Row {
    const char* what;
    bool focused;
    std::function<void(ViewOnScreen&)> scroll;
    bool toTheEnd;  // the longest line's end at the right edge
  } rows[] = {
      {"the bar's arrow three times", false,
       [](ViewOnScreen& s) {
         for (int i = 0; i < 3; ++i) SendMessageW(s.View(), WM_HSCROLL, SB_LINERIGHT, 0);
       },
       false},
      {"the thumb to 40", false,
       [](ViewOnScreen& s) {
         SendMessageW(s.View(), WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 40), 0);
       },
       false},
      {"a tilt of the wheel to the right", false,
       [](ViewOnScreen& s) { Wheel(s.View(), WM_MOUSEHWHEEL, 1); },
       false},
      {"Right twice and Left once", true,
       [](ViewOnScreen& s) {
         s.Key(VK_RIGHT);
         s.Key(VK_RIGHT);
         s.Key(VK_LEFT);
       },
       false},
      {"End", true, [](ViewOnScreen& s) { s.Key(VK_END); }, true},
  };
  const std::wstring text = Lines(1, 30, 70);
  ViewOnScreen unscrolled(text);
  const Picture reference = unscrolled.Client();
  ASSERT_GT(reference.width, 0) << "the window could not be captured";
  EXPECT_FALSE(unscrolled.Greyed(OBJID_HSCROLL)) << "the lines are wider than the view";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ViewOnScreen screen(text);
    if (row.focused) SetFocus(screen.View());
    row.scroll(screen);
    SetFocus(screen.Other());
    const SCROLLINFO bar = screen.Bar(SB_HORZ);
    const int left = bar.nPos;
    // At position 0 the comparison below would pass without anything having moved.
    ASSERT_GT(left, 0) << "nothing scrolled";
    if (row.toTheEnd) {
      // The furthest position leaves one page in view: with nMax 499 and a page of 300 it is 499 -
      // 300 + 1 = 200.
      EXPECT_EQ(bar.nMax - static_cast<int>(bar.nPage) + 1, left);
    }
    const Picture shown = screen.Client();
    // The position is in pixels, so column x must equal column x + left of the unscrolled view.
    // Columns that came in from beyond its right edge have no counterpart and are not compared.
    int different = 0;
    for (int y = 0; y < shown.height; ++y)
      for (int x = 0; x + left < shown.width; ++x)
        different += shown.At(x, y) != reference.At(x + left, y);
    EXPECT_EQ(0, different) << "the lines are not the unscrolled ones moved " << left
                            << " pixels to the left";
  }
}

TEST(TextViewTest, SelectsLinesByMouseAndKeysAndCopiesThem) {
  const struct Row {
    const char* what;
    std::function<void(ViewOnScreen&)> select;
    std::vector<int> lines;  // the selected lines, counted from 0
  } rows[] = {
      {"nothing: Ctrl+C copies nothing", [](ViewOnScreen& s) { s.Key('C', true); }, {}},
      {"a click", [](ViewOnScreen& s) { s.Click(2); }, {2}},
      {"a click and a Shift+click above", [](ViewOnScreen& s) {
         // The first click is the fixed end and the Shift+click the moving one, so the selection
         // runs upwards from 5 to 1.
         s.Click(5);
         s.Click(1, true);
       },
       Range(1, 5)},
      {"a drag", [](ViewOnScreen& s) { s.Drag(3, 6); }, Range(3, 6)},
      {"a click, Shift+Down twice", [](ViewOnScreen& s) {
         s.Click(4);
         s.Key(VK_DOWN, false, true);
         s.Key(VK_DOWN, false, true);
       },
       Range(4, 6)},
      {"a selection, then Down alone: the line under the cursor", [](ViewOnScreen& s) {
         s.Drag(1, 3);
         s.Key(VK_DOWN);
       },
       {4}},
      {"Ctrl+A", [](ViewOnScreen& s) { s.Key('A', true); }, Range(0, 9)},
  };
  // All ten lines have to fit in the view, as the selection is read from a picture of it.
  const std::wstring text = Lines(1, 10);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ViewOnScreen screen(text);
    SetFocus(screen.View());
    // A known text on the clipboard shows whether Ctrl+C left it alone when nothing was selected.
    ASSERT_TRUE(PutClipboardText(screen.Other(), L"before"));
    row.select(screen);
    screen.Key('C', true);
    EXPECT_EQ(screen.View(), GetFocus());
    EXPECT_EQ(row.lines, HighlightedRows(screen.Client(), screen.LineHeight()));
    CString copied;
    ASSERT_TRUE(GetClipboardText(screen.Other(), &copied));
    // Selections are unbroken runs, so the first and last line are enough; the + 1 turns a count
    // from 0 into the number in the text. No line break follows the last line.
    const std::wstring want =
        row.lines.empty() ? L"before" : Lines(row.lines.front() + 1, row.lines.back() + 1);
    EXPECT_EQ(want, std::wstring(copied));
    SetFocus(screen.Other());
    EXPECT_TRUE(HighlightedRows(screen.Client(), screen.LineHeight()).empty())
        << "the selection shows while the view has the focus only";
  }
}

TEST(TextViewTest, ShowsANewTextFromItsStartAsAFullRepaintShowsIt) {
  const struct Row {
    const char* what;
    std::wstring before, after;
    bool focused;
    bool barsGreyed;  // both bars greyed with the new text
  } rows[] = {
      {"empty to a few lines", L"", Lines(1, 3), false, true},
      {"a few lines to more than fit", Lines(1, 3), Lines(1, 200), false, false},
      {"as many lines again, other words", Lines(1, 200), Lines(1, 200, 30), false, false},
      {"wide lines", Lines(1, 20), Lines(1, 20, 90), false, false},
      {"many wide lines back to a few", Lines(1, 200, 90), Lines(1, 3), false, true},
      {"the same text again", Lines(1, 50), Lines(1, 50), false, false},
      {"holding the focus", Lines(1, 3), Lines(1, 200), true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ViewOnScreen screen(row.before);
    SetFocus(row.focused ? screen.View() : screen.Other());
    // The user had scrolled down and to the right, and selected a line.
    SendMessageW(screen.View(), WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 5), 0);
    SendMessageW(screen.View(), WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 10), 0);
    screen.Click(1);
    // The click can move the focus, so the row's choice is set again.
    SetFocus(row.focused ? screen.View() : screen.Other());
    screen.Settle();

    SetWindowTextW(screen.View(), row.after.c_str());
    // Taken before anything forces a repaint, so pixels left over from the old text would still be
    // in it.
    const Picture shown = screen.Whole();
    ASSERT_GT(shown.width, 0) << "the window could not be captured";
    EXPECT_EQ(0, screen.FirstLine()) << "the text shows from its first line";
    EXPECT_EQ(0, screen.Bar(SB_HORZ).nPos);
    // Proves the most in the focused case, since an unfocused view would not draw a selection left
    // behind.
    EXPECT_TRUE(HighlightedRows(screen.Client(), screen.LineHeight()).empty())
        << "nothing is selected";
    // False only asks that at least one of the two bars is live, as a long text of short lines
    // need not scroll sideways.
    EXPECT_EQ(row.barsGreyed, screen.Greyed(OBJID_VSCROLL) && screen.Greyed(OBJID_HSCROLL));
    EXPECT_EQ(0, DifferentPixels(shown, screen.Repainted()))
        << "what the view shows differs from its full repaint";
  }
}

TEST(TextViewTest, AScreenReaderReadsTheWholeTextAsTheValueOfReadOnlyText) {
  const std::wstring text = Lines(1, 40);
  ViewOnScreen screen(text);
  IAccessible* object = nullptr;
  ASSERT_EQ(S_OK, AccessibleObjectFromWindow(screen.View(), static_cast<DWORD>(OBJID_CLIENT),
                                             IID_IAccessible, reinterpret_cast<void**>(&object)));
  // CHILDID_SELF in a VT_I4 variant asks about the object itself rather than one of its children.
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  VARIANT role;
  VariantInit(&role);
  EXPECT_EQ(S_OK, object->get_accRole(self, &role));
  EXPECT_EQ(VT_I4, role.vt);
  EXPECT_EQ(ROLE_SYSTEM_TEXT, role.lVal);
  VARIANT state;
  VariantInit(&state);
  EXPECT_EQ(S_OK, object->get_accState(self, &state));
  EXPECT_EQ(VT_I4, state.vt);
  EXPECT_NE(0, state.lVal & STATE_SYSTEM_READONLY);
  // One object answers for both texts, so its value has to follow the view's text and not be kept
  // from the first call.
  for (const std::wstring& shown : {text, Lines(3, 7, 50)}) {
    SetWindowTextW(screen.View(), shown.c_str());
    BSTR value = nullptr;
    EXPECT_EQ(S_OK, object->get_accValue(self, &value));
    EXPECT_EQ(shown, std::wstring(value ? value : L"")) << "the value is the text shown now";
    // The caller owns the returned string. A null one is legal and stands for an empty text.
    SysFreeString(value);
  }
  object->Release();
}

}  // namespace
