// The window's layout on the screens it is used on: every control inside the client area and
// none over another at 1024x768, at 1920x1080 and at the window's least size, with every pane; the
// splitter dragged with the mouse; the place kept per user and put back on the screen; and the
// keyboard: Tab and Shift+Tab through every control, F6 between the tree and the pane, a
// shortcut in the menu for every command.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "components/my_component.h"
#include "framework/cstring.h"
#include "host/gui/gui_resource_ids.h"
#include "host/gui/screenshot_png.h"
#include "host/gui/ui_controls.h"
#include "host/gui/window_placement.h"
#include "host/gui/window_tour.h"
#include "tests/host/window_fixture.h"
#include "tree/globals.h"
#include "tree/my_node.h"

namespace {

std::string Describe(const RECT& rect) {
  return "(" + std::to_string(rect.left) + "," + std::to_string(rect.top) + ")-(" +
         std::to_string(rect.right) + "," + std::to_string(rect.bottom) + ")";
}

std::string ClassAndId(HWND window) {
  char name[64] = "";
  GetClassNameA(window, name, sizeof name);
  return std::string(name) + " #" + std::to_string(GetDlgCtrlID(window));
}

// `window`'s rectangle in the client coordinates of `top`.
RECT RectIn(HWND top, HWND window) {
  RECT rect;
  GetWindowRect(window, &rect);
  MapWindowPoints(nullptr, top, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// The controls a user sees: the visible children of the main window, and of the pane shown
// its visible controls instead of the pane itself.
std::vector<HWND> VisibleControls(HWND top) {
  std::vector<HWND> controls;
  for (HWND child = GetWindow(top, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowVisible(child)) continue;
    if (!(GetWindowLongPtrW(child, GWL_EXSTYLE) & WS_EX_CONTROLPARENT)) {
      controls.push_back(child);
      continue;
    }
    for (HWND control = GetWindow(child, GW_CHILD); control;
         control = GetWindow(control, GW_HWNDNEXT))
      if (IsWindowVisible(control)) controls.push_back(control);
  }
  return controls;
}

// Checks that every visible control lies inside `top`'s client area, has a size, and covers
// no other.
void ExpectControlsFit(HWND top) {
  RECT client;
  GetClientRect(top, &client);
  const std::vector<HWND> controls = VisibleControls(top);
  ASSERT_GE(controls.size(), 3u);
  std::vector<RECT> rects;
  for (HWND control : controls) {
    const RECT rect = RectIn(top, control);
    rects.push_back(rect);
    EXPECT_GT(rect.right - rect.left, 0) << ClassAndId(control) << " has no width";
    EXPECT_GT(rect.bottom - rect.top, 0) << ClassAndId(control) << " has no height";
    RECT inside;
    IntersectRect(&inside, &rect, &client);
    EXPECT_TRUE(EqualRect(&inside, &rect))
        << ClassAndId(control) << " at " << Describe(rect) << " is not inside the client area "
        << Describe(client);
  }
  for (size_t a = 0; a < rects.size(); ++a)
    for (size_t b = a + 1; b < rects.size(); ++b) {
      RECT both;
      EXPECT_FALSE(IntersectRect(&both, &rects[a], &rects[b]))
          << ClassAndId(controls[a]) << " at " << Describe(rects[a]) << " overlaps "
          << ClassAndId(controls[b]) << " at " << Describe(rects[b]);
    }
}

// Checks that the multi-line text box `box` shows each of its lines whole: none wrapped, none
// wider than the box.
void ExpectLinesWhole(HWND box) {
  const std::wstring text = static_cast<const wchar_t*>(WindowText(box));
  int lines = 1;
  for (size_t at = text.find(L"\r\n"); at != std::wstring::npos; at = text.find(L"\r\n", at + 2))
    ++lines;
  EXPECT_EQ(lines, SendMessageW(box, EM_GETLINECOUNT, 0, 0)) << "a line of the ranges wrapped";
  RECT client;
  GetClientRect(box, &client);
  HDC dc = GetDC(box);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0)));
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(L"\r\n", start);
    if (end == std::wstring::npos) end = text.size();
    const std::wstring line = text.substr(start, end - start);
    SIZE extent = {};
    GetTextExtentPoint32W(dc, line.c_str(), static_cast<int>(line.size()), &extent);
    EXPECT_LE(extent.cx, client.right) << "the line " << testing::PrintToString(line)
                                       << " is cut off";
    start = end + 2;
  }
  SelectObject(dc, old);
  ReleaseDC(box, dc);
}

// How many pixels of `area` (client coordinates of the picture's window) are dark: text drawn.
int DarkPixels(const Picture& picture, const RECT& area, POINT clientOrigin) {
  int dark = 0;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) {
      const int px = x + clientOrigin.x, py = y + clientOrigin.y;
      if (px < 0 || py < 0 || px >= picture.width || py >= picture.height) continue;
      const uint32_t pixel = picture.At(px, py);
      dark += ((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF) < 200;
    }
  return dark;
}

class WindowLayoutTest : public EditorWindowTest {
 protected:
  void SetFrame(int width, int height) {
    SetWindowPos(m_window.m_hWnd, nullptr, 0, 0, width, height, SWP_NOZORDER);
    Pump();
  }
  void SelectComponent(const wchar_t* name) {
    CString wanted(name);
    MyComponent* component = gNode ? gNode->FindComponent(&wanted) : nullptr;
    ASSERT_NE(nullptr, component);
    Select(TreeItem::kComponent, component);
  }
  // Presses `key` as the thread's loop receives it in `target`, with Shift held or not.
  void Press(HWND target, WPARAM key, bool shift = false) {
    BYTE keys[256];
    GetKeyboardState(keys);
    const BYTE saved = keys[VK_SHIFT];
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(keys);
    PostMessageW(target, WM_KEYDOWN, key, 1);
    Pump();
    keys[VK_SHIFT] = saved;
    SetKeyboardState(keys);
  }
  // The client coordinates of the point `x` across the splitter, half-way down.
  LPARAM SplitterPoint(int x) const {
    return MAKELPARAM(x, 100);
  }
};

TEST_F(WindowLayoutTest, EveryControlFitsAt1024x768At1920x1080AndAtTheLeastSize) {
  OpenAndLoad();
  const SIZE least = m_window.MinimumFrameSize();
  struct Screen {
    const char* name;
    int width, height;
    const wchar_t* screenshot;        // null: none kept
    const wchar_t* yearlyScreenshot;  // of the yearly group; null: none kept
  } screens[] = {{"1024x768", 1024, 768, L"window-1024x768.png", L"window-1024x768-yearly.png"},
                 {"1920x1080", 1920, 1080, L"window-1920x1080.png", L"window-1920x1080-yearly.png"},
                 {"the least size", static_cast<int>(least.cx), static_cast<int>(least.cy), nullptr,
                  nullptr}};
  struct Selection {
    const char* what;
    std::function<void()> select;
  } selections[] = {
      {"the node", [&] { Select(TreeItem::kNode, gNode); }},
      {"a component", [&] { SelectComponent(L"Scheduler"); }},
      {"the resources",
       [&] {
         SendMessageW(m_window.Tree().Window(), TVM_SELECTITEM, TVGN_CARET,
                      reinterpret_cast<LPARAM>(m_window.Tree().FindFirst(TreeItem::kResources)));
         Pump();
       }},
      {"a daily group", [&] { SelectGroup(L"Day"); }},
      {"a yearly group", [&] { SelectGroup(L"Year"); }},
      {"a weekly group", [&] { SelectGroup(L"Week"); }},
  };
  EXPECT_LE(least.cx, 1024) << "the window cannot be made to fit a 1024x768 screen";
  EXPECT_LE(least.cy, 768) << "the window cannot be made to fit a 1024x768 screen";
  for (const Screen& screen : screens) {
    SCOPED_TRACE(screen.name);
    SetFrame(screen.width, screen.height);
    for (const Selection& selection : selections) {
      SCOPED_TRACE(selection.what);
      selection.select();
      ExpectControlsFit(m_window.m_hWnd);
    }
    // The weekly group shows last: its ranges whole, and the status bar and the Kind field
    // drawn where the user sees them.
    ExpectLinesWhole(Control(GroupPane::kRangesId));
    Picture picture;
    ASSERT_TRUE(CaptureWindowPicture(m_window.m_hWnd, &picture));
    POINT origin = {0, 0};
    ClientToScreen(m_window.m_hWnd, &origin);
    RECT frame;
    GetWindowRect(m_window.m_hWnd, &frame);
    origin.x -= frame.left;
    origin.y -= frame.top;
    HWND status = Control(MainWindow::kStatusId);
    EXPECT_GT(DarkPixels(picture, RectIn(m_window.m_hWnd, status), origin), 50)
        << "no text seen in the status bar";
    EXPECT_GT(DarkPixels(picture, RectIn(m_window.m_hWnd, Control(GroupPane::kKindId)), origin), 20)
        << "no text seen in the Kind field";
    const CString folder = DefaultScreenshotFolder();
    CreateDirectoryW(folder, nullptr);
    if (screen.screenshot) {
      EXPECT_EQ(S_OK, SavePng(picture, folder + L"\\" + screen.screenshot));
    }
    // A year's long list of ranges: each line whole too, and drawn.
    SelectGroup(L"Year");
    HWND ranges = Control(GroupPane::kRangesId);
    ExpectLinesWhole(ranges);
    Picture year;
    ASSERT_TRUE(CaptureWindowPicture(m_window.m_hWnd, &year));
    EXPECT_GT(DarkPixels(year, RectIn(m_window.m_hWnd, ranges), origin), 200)
        << "no text seen in the yearly ranges";
    if (screen.yearlyScreenshot) {
      EXPECT_EQ(S_OK, SavePng(year, folder + L"\\" + screen.yearlyScreenshot));
    }
  }
}

TEST_F(WindowLayoutTest, TheSplitterFollowsTheMouseWithinItsLimits) {
  OpenAndLoad();
  SelectGroup(L"Week");
  SetFrame(1024, 768);
  HWND window = m_window.m_hWnd;
  HWND tree = m_window.Tree().Window();
  HWND pane = Control(MainWindow::kGroupPaneId);
  auto drag = [&](int from, int to) {
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, SplitterPoint(from));
    SendMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, SplitterPoint(to));
    SendMessageW(window, WM_LBUTTONUP, 0, SplitterPoint(to));
    Pump();
  };
  const int start = m_window.TreeWidth();
  drag(start + 2, start + 2 - 90);
  EXPECT_EQ(start - 90, m_window.TreeWidth());
  EXPECT_EQ(start - 90, RectIn(window, tree).right) << "the tree follows the splitter";
  EXPECT_LT(RectIn(window, tree).right, RectIn(window, pane).left) << "the pane begins after it";

  // A press beside the splitter drags nothing.
  const int before = m_window.TreeWidth();
  drag(before + 40, before + 200);
  EXPECT_EQ(before, m_window.TreeWidth());

  // Far left: the tree keeps a width to read; far right: the pane keeps room for its controls.
  drag(m_window.TreeWidth() + 1, -500);
  EXPECT_GE(m_window.TreeWidth(), 100);
  ExpectControlsFit(window);
  drag(m_window.TreeWidth() + 1, 5000);
  RECT client;
  GetClientRect(window, &client);
  EXPECT_LT(m_window.TreeWidth(), client.right / 2);
  ExpectControlsFit(window);
}

TEST_F(WindowLayoutTest, TheFirstStartFillsTheWorkAreaAndTheNextRestoresSizePlaceAndSplitter) {
  RECT area;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  RECT frame;
  GetWindowRect(m_window.m_hWnd, &frame);
  EXPECT_TRUE(EqualRect(&area, &frame)) << "first start: " << Describe(frame) << ", work area "
                                         << Describe(area);

  const RECT moved = {40, 30, 1140, 830};
  SetWindowPos(m_window.m_hWnd, nullptr, moved.left, moved.top, moved.right - moved.left,
               moved.bottom - moved.top, SWP_NOZORDER);
  const int splitter = m_window.TreeWidth();
  SendMessageW(m_window.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, SplitterPoint(splitter + 1));
  SendMessageW(m_window.m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, SplitterPoint(splitter + 1 + 55));
  SendMessageW(m_window.m_hWnd, WM_LBUTTONUP, 0, SplitterPoint(splitter + 1 + 55));
  ASSERT_EQ(splitter + 55, m_window.TreeWidth());
  DestroyWindow(m_window.m_hWnd);

  WindowPlacement kept = {};
  ASSERT_TRUE(LoadWindowPlacement(&kept)) << "nothing kept under HKCU\\"
                                          << testing::PrintToString(kWindowPlacementKey);
  EXPECT_TRUE(EqualRect(&moved, &kept.frame)) << Describe(kept.frame);
  EXPECT_FALSE(kept.maximized);
  EXPECT_EQ(splitter + 55, kept.treeWidth);

  ASSERT_TRUE(m_window.Open(SW_SHOWNORMAL));
  GetWindowRect(m_window.m_hWnd, &frame);
  EXPECT_TRUE(EqualRect(&moved, &frame)) << "restored at " << Describe(frame);
  EXPECT_EQ(splitter + 55, m_window.TreeWidth());
  EXPECT_EQ(splitter + 55, RectIn(m_window.m_hWnd, m_window.Tree().Window()).right);

  // Closed maximized: opens maximized, over the same normal place.
  ShowWindow(m_window.m_hWnd, SW_MAXIMIZE);
  DestroyWindow(m_window.m_hWnd);
  ASSERT_TRUE(m_window.Open(SW_SHOWNORMAL));
  EXPECT_TRUE(IsZoomed(m_window.m_hWnd));
  WINDOWPLACEMENT placement = {};
  placement.length = sizeof(placement);
  GetWindowPlacement(m_window.m_hWnd, &placement);
  EXPECT_TRUE(EqualRect(&moved, &placement.rcNormalPosition))
      << Describe(placement.rcNormalPosition);
}

TEST_F(WindowLayoutTest, APlaceKeptOffTheScreenOrLargerThanItIsPutBackOnIt) {
  RECT area;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  const SIZE least = m_window.MinimumFrameSize();
  struct Case {
    const char* what;
    RECT kept;
  } cases[] = {
      {"right of and below a screen that got smaller", {3000, 2000, 4000, 2700}},
      {"left of and above the screen", {-2000, -1500, -1000, -800}},
      {"larger than the screen", {-50, -40, 4000, 3000}},
      {"half off the right edge", {area.right - 300, 100, area.right + 700, 800}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DestroyWindow(m_window.m_hWnd);
    ASSERT_TRUE(SaveWindowPlacement({c.kept, false, 250}));
    ASSERT_TRUE(m_window.Open(SW_SHOWNORMAL));
    RECT frame, inside;
    GetWindowRect(m_window.m_hWnd, &frame);
    IntersectRect(&inside, &frame, &area);
    EXPECT_TRUE(EqualRect(&inside, &frame)) << Describe(frame) << " is not inside the work area "
                                             << Describe(area);
    EXPECT_GE(frame.right - frame.left, least.cx);
    EXPECT_GE(frame.bottom - frame.top, least.cy);
    const LONG keptWidth = c.kept.right - c.kept.left;
    if (keptWidth <= area.right - area.left) {
      EXPECT_EQ(keptWidth, frame.right - frame.left) << "a size that fits is kept";
    }
  }
}

TEST(WindowPlacementTest, AFrameIsFittedIntoTheWorkArea) {
  const RECT area = {0, 0, 1024, 768};
  const SIZE least = {700, 500};
  struct Case {
    const char* what;
    RECT frame;
    RECT fitted;
  } cases[] = {
      {"inside: kept", {10, 20, 810, 620}, {10, 20, 810, 620}},
      {"off the right and bottom: moved in", {900, 700, 1700, 1300}, {224, 168, 1024, 768}},
      {"off the left and top: moved in", {-900, -700, -100, -100}, {0, 0, 800, 600}},
      {"wider and taller: shrunk to the area", {-10, -10, 1900, 1070}, {0, 0, 1024, 768}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RECT fitted = FitIntoWorkArea(c.frame, area, least);
    EXPECT_TRUE(EqualRect(&c.fitted, &fitted)) << Describe(fitted);
  }
  // A screen smaller than the window's least size: the least size, from the area's corner.
  const RECT tiny = {0, 0, 640, 480};
  const RECT fitted = FitIntoWorkArea({100, 100, 900, 700}, tiny, least);
  EXPECT_EQ(700, fitted.right - fitted.left);
  EXPECT_EQ(500, fitted.bottom - fitted.top);
  EXPECT_EQ(0, fitted.left);
  EXPECT_EQ(0, fitted.top);
}

TEST_F(WindowLayoutTest, TabVisitsEveryControlAndF6SwitchesBetweenTreeAndPane) {
  OpenAndLoad();
  SelectGroup(L"Week");
  HWND tree = m_window.Tree().Window();
  SetFocus(tree);
  Pump();

  // Tab from the tree: every control of the pane that takes the focus, in order, then the
  // filter box over the tree and the tree.
  const std::vector<int> ring = {GroupPane::kNameId,        GroupPane::kDescriptionId,
                                 GroupPane::kSchedulesId,   GroupPane::kAddScheduleId,
                                 GroupPane::kRemoveScheduleId, GroupPane::kScheduleNameId,
                                 GroupPane::kKindId,        GroupPane::kGridId,
                                 GroupPane::kRangesId,      MainWindow::kFindId,
                                 MainWindow::kTreeId};
  std::vector<int> forward;
  for (size_t step = 0; step < ring.size(); ++step) {
    Press(GetFocus(), VK_TAB);
    forward.push_back(GetDlgCtrlID(GetFocus()));
  }
  EXPECT_EQ(ring, forward);
  std::vector<int> backward;
  for (size_t step = 0; step < ring.size(); ++step) {
    Press(GetFocus(), VK_TAB, true);
    backward.push_back(GetDlgCtrlID(GetFocus()));
  }
  std::vector<int> reversed(ring.rbegin() + 1, ring.rend());
  reversed.push_back(MainWindow::kTreeId);
  EXPECT_EQ(reversed, backward);

  // F6 from the tree to the pane's first control; back to the tree; to the pane again, where
  // the focus was.
  ASSERT_EQ(tree, GetFocus());
  Press(tree, VK_F6);
  EXPECT_EQ(GroupPane::kNameId, GetDlgCtrlID(GetFocus()));
  Press(GetFocus(), VK_TAB);
  Press(GetFocus(), VK_TAB);
  ASSERT_EQ(GroupPane::kSchedulesId, GetDlgCtrlID(GetFocus()));
  Press(GetFocus(), VK_F6);
  EXPECT_EQ(tree, GetFocus());
  Press(tree, VK_F6, true);
  EXPECT_EQ(GroupPane::kSchedulesId, GetDlgCtrlID(GetFocus())) << "back where it was";

  // In a component's pane too.
  SetFocus(tree);
  SelectComponent(L"Scheduler");
  Press(tree, VK_F6);
  HWND focus = GetFocus();
  EXPECT_TRUE(IsChild(Control(MainWindow::kComponentPaneId), focus))
      << "F6 put the focus on " << ClassAndId(focus);
}

TEST_F(WindowLayoutTest, EveryCommandOfTheMenuShowsItsShortcutAndTheKeyRunsIt) {
  HMENU bar = GetMenu(m_window.m_hWnd);
  ASSERT_NE(nullptr, bar);
  HACCEL keys = LoadAcceleratorsW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_ZQEDIT_KEYS));
  std::vector<ACCEL> table(CopyAcceleratorTableW(keys, nullptr, 0));
  CopyAcceleratorTableW(keys, table.data(), static_cast<int>(table.size()));
  int commands = 0;
  for (int p = 0; p < GetMenuItemCount(bar); ++p) {
    HMENU popup = GetSubMenu(bar, p);
    for (int i = 0; popup && i < GetMenuItemCount(popup); ++i) {
      const UINT id = GetMenuItemID(popup, i);
      if (id == 0 || id == static_cast<UINT>(-1)) continue;  // separators, sub-menus
      wchar_t text[128] = L"";
      GetMenuStringW(popup, i, text, 128, MF_BYPOSITION);
      const std::wstring item(text);
      SCOPED_TRACE(testing::PrintToString(item));
      ++commands;
      const size_t tab = item.find(L'\t');
      ASSERT_NE(std::wstring::npos, tab) << "no shortcut shown";
      EXPECT_NE(std::wstring::npos, item.find(L'&')) << "no mnemonic";
      // Alt+F4 is the system's; every other shortcut is one of the window's keys.
      if (item.substr(tab + 1) == L"Alt+F4") continue;
      bool bound = false;
      for (const ACCEL& key : table) bound |= key.cmd == id;
      EXPECT_TRUE(bound) << "no key runs it";
    }
  }
  EXPECT_GE(commands, 7);

  // Ctrl+S with nothing changed says so in the status bar: the key reached the command.
  OpenAndLoad();
  PressWithControl(m_window.Tree().Window(), 'S');
  EXPECT_EQ(L"Nothing to save: no group was changed since the last save",
            std::wstring(static_cast<const wchar_t*>(m_window.StatusText(MainWindow::kMessagePart))));
}

}  // namespace
