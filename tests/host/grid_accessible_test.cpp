// The grid read as a screen reader reads it: AccessibleObjectFromWindow on the grid answers its
// object, whose children are the day rows (or the calendar's dates) named by their days and
// valued with their ranges in words, following each edit; the object of a grid that is gone
// says so instead of reading freed memory.
#include <windows.h>

#include <oleacc.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/gui/grid_pointer.h"
#include "host/gui/schedule_grid.h"
#include "schedules/my_res_group.h"
#include "schedules/my_schedule.h"
#include "tests/host/window_fixture.h"

namespace {

// An IAccessible reference that is released at the end of its scope.
struct Accessible {
  IAccessible* object = nullptr;
  ~Accessible() {
    if (object) object->Release();
  }
};

VARIANT Child(long id) {
  VARIANT child;
  VariantInit(&child);
  child.vt = VT_I4;
  child.lVal = id;
  return child;
}

std::wstring Take(BSTR text) {
  std::wstring taken = text ? std::wstring(text, SysStringLen(text)) : L"(none)";
  SysFreeString(text);
  return taken;
}

std::wstring Name(IAccessible* object, long id) {
  BSTR name = nullptr;
  return object->get_accName(Child(id), &name) == S_OK ? Take(name) : L"(failed)";
}

std::wstring Value(IAccessible* object, long id) {
  BSTR value = nullptr;
  return object->get_accValue(Child(id), &value) == S_OK ? Take(value) : L"(failed)";
}

long ChildCount(IAccessible* object) {
  long count = -1;
  EXPECT_EQ(S_OK, object->get_accChildCount(&count));
  return count;
}

// Every child as "name: value".
std::vector<std::wstring> Children(IAccessible* object) {
  std::vector<std::wstring> children;
  for (long id = 1; id <= ChildCount(object); ++id)
    children.push_back(Name(object, id) + L": " + Value(object, id));
  return children;
}

// What a client on a thread of its own read of the grid.
struct Reading {
  HWND grid = nullptr;
  HRESULT found = E_FAIL;
  std::vector<std::wstring> children;
};

DWORD WINAPI ReadFromAnotherApartment(void* parameter) {
  Reading& reading = *static_cast<Reading*>(parameter);
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  IAccessible* object = nullptr;
  reading.found = AccessibleObjectFromWindow(reading.grid, static_cast<DWORD>(OBJID_CLIENT),
                                             IID_IAccessible, reinterpret_cast<void**>(&object));
  if (object) {
    reading.children = Children(object);
    object->Release();
  }
  CoUninitialize();
  return 0;
}

TEST_F(EditorWindowTest, AScreenReaderReadsEachDayOfTheGridByItsNameAndRanges) {
  OpenAndLoad();
  ASSERT_NE(nullptr, SelectGroup(L"Week"));
  HWND grid = Control(GroupPane::kGridId);
  Accessible access;
  ASSERT_EQ(S_OK, AccessibleObjectFromWindow(grid, static_cast<DWORD>(OBJID_CLIENT),
                                             IID_IAccessible,
                                             reinterpret_cast<void**>(&access.object)));
  ASSERT_NE(nullptr, access.object);
  EXPECT_EQ(L"Office (weekly schedule)", Name(access.object, CHILDID_SELF));
  VARIANT role;
  ASSERT_EQ(S_OK, access.object->get_accRole(Child(CHILDID_SELF), &role));
  EXPECT_EQ(ROLE_SYSTEM_TABLE, role.lVal);
  ASSERT_EQ(S_OK, access.object->get_accRole(Child(2), &role));
  EXPECT_EQ(ROLE_SYSTEM_ROW, role.lVal);
  EXPECT_EQ((std::vector<std::wstring>{
                L"Sunday: out of service", L"Monday: 08:00\u201312:00",
                L"Tuesday: out of service", L"Wednesday: out of service",
                L"Thursday: out of service", L"Friday: out of service",
                L"Saturday: out of service"}),
            Children(access.object));
  BSTR text = nullptr;
  EXPECT_EQ(E_INVALIDARG, access.object->get_accName(Child(8), &text)) << "no eighth day";

  // An edit shows at once in the value; the cursor's row has the focus.
  ASSERT_TRUE(DragRange(grid, 3, 18 * 60, 3, 22 * 60));
  ASSERT_TRUE(DragRange(grid, 3, 6 * 60, 3, 7 * 60 + 30));
  EXPECT_EQ(L"06:00\u201307:30, 18:00\u201322:00", Value(access.object, 4));
  VARIANT focus;
  ASSERT_EQ(S_OK, access.object->get_accFocus(&focus));
  EXPECT_EQ(VT_I4, focus.vt);
  EXPECT_EQ(4, focus.lVal) << "Wednesday, where the drag ended";
  long left = 0, top = 0, width = 0, height = 0;
  ASSERT_EQ(S_OK, access.object->accLocation(&left, &top, &width, &height, Child(4)));
  VARIANT hit;
  ASSERT_EQ(S_OK, access.object->accHitTest(left + width / 2, top + height / 2, &hit));
  EXPECT_EQ(4, hit.lVal) << "the row is where it says it is";

  // A daily schedule, then the year's calendar and a date's row.
  ASSERT_NE(nullptr, SelectGroup(L"Day"));
  EXPECT_EQ((std::vector<std::wstring>{L"Every day: 08:00\u201317:00"}), Children(access.object));
  ASSERT_NE(nullptr, SelectGroup(L"Year"));
  EXPECT_EQ(366, ChildCount(access.object)) << "the calendar's dates";
  EXPECT_EQ(L"1 Jan", Name(access.object, 1));
  EXPECT_EQ(L"00:00\u201324:00", Value(access.object, 1));
  EXPECT_EQ(L"29 Feb", Name(access.object, 60));
  EXPECT_EQ(L"24 Dec", Name(access.object, 359));
  EXPECT_EQ(L"00:00\u201312:00", Value(access.object, 359));
  ASSERT_EQ(1, SendMessageW(grid, GRIDM_OPENDATE, 12, 24));
  EXPECT_EQ((std::vector<std::wstring>{L"24 Dec: 00:00\u201312:00"}), Children(access.object));

  // A client on another thread, in its own apartment, reads the same through COM's proxies.
  Reading reading;
  reading.grid = grid;
  HANDLE thread = CreateThread(nullptr, 0, ReadFromAnotherApartment, &reading, 0, nullptr);
  ASSERT_NE(nullptr, thread);
  // The grid's thread answers the proxies' calls while the client waits for them.
  const DWORD until = GetTickCount() + 20000;
  while (MsgWaitForMultipleObjects(1, &thread, FALSE, 100, QS_ALLINPUT) != WAIT_OBJECT_0 &&
         GetTickCount() < until)
    Pump();
  EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(thread, 0)) << "the client thread ended";
  CloseHandle(thread);
  EXPECT_EQ(S_OK, reading.found);
  EXPECT_EQ((std::vector<std::wstring>{L"24 Dec: 00:00\u201312:00"}), reading.children);

  // The window goes; the client's reference stays and says the grid is gone.
  DestroyWindow(m_window.m_hWnd);
  long count = 0;
  EXPECT_EQ(RPC_E_DISCONNECTED, access.object->get_accChildCount(&count));
}

}  // namespace
