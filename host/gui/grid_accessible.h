// The schedule grid as assistive technology sees it: an MSAA object whose children are the
// grid's day rows (or the calendar's dates), each named by its day and valued with its ranges in
// words, so that a screen reader can read a schedule.
#pragma once

#include <windows.h>

#include <oleacc.h>

#include "framework/cstring.h"
#include "host/gui/accessible_object.h"

// What the accessible object reads from the grid; rows are counted from 0.
class AccessibleRows {
 public:
  virtual ~AccessibleRows() = default;
  virtual int AccessibleRowCount() const = 0;
  // "Monday", "24 Dec".
  virtual CString AccessibleRowName(int row) const = 0;
  // "08:00–18:00", "out of service".
  virtual CString AccessibleRowValue(int row) const = 0;
  // The row's cells in client coordinates; false when it is out of view.
  virtual bool AccessibleRowBox(int row, RECT* box) const = 0;
  // The row of the keyboard cursor, -1 for none.
  virtual int AccessibleCursorRow() const = 0;
  // The name of the whole grid.
  virtual CString AccessibleName() const = 0;
};

// The grid's IAccessible (children are simple elements with ids 1 to the row count). It reads
// `rows` at each call until Disconnect, after which every call answers RPC_E_DISCONNECTED: a
// client may hold it longer than the grid lives.
class GridAccessible final : public AccessibleObject {
 public:
  GridAccessible(HWND window, const AccessibleRows* rows);
  void Disconnect() { m_rows = nullptr; }

  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override;
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override;
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override;
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override;
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override;
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override;
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override;
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                        VARIANT child) override;
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override;
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override;
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override;
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;

 private:
  ~GridAccessible() override = default;
  bool Connected() const { return m_rows && IsWindow(m_window); }
  // The row of child id `child` (-1 for the grid itself); false for an id that is neither.
  bool RowOf(const VARIANT& child, int* row) const;

  HWND m_window;
  const AccessibleRows* m_rows;
};

// The events a screen reader follows: `event` (EVENT_OBJECT_...) of `row` (-1: the grid).
void NotifyAccessibleRow(HWND window, DWORD event, int row);
