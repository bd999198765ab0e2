// The grid's accessible object: a table of rows, each a simple element.
#include "host/gui/grid_accessible.h"

namespace {

// Answers assistive technology's questions about the grid by asking AccessibleRows each time, with
// no copy of the rows kept. But for the two put_ methods, each interface call starts with
// Connected, so m_rows is not used after Disconnect. Inside, -1 is the grid and rows count from 0;
// outside, CHILDID_SELF is the grid and rows count from 1, with RowOf converting inwards and
// SetChild and NotifyAccessibleRow outwards. Text and Nothing check the string pointer for the
// methods that end in them.
HRESULT Text(const CString& text, BSTR* out) {
  if (!out) return E_POINTER;
  *out = SysAllocString(text);
  // An empty text still gets a string of its own, so null here means that memory ran out.
  return *out ? S_OK : E_OUTOFMEMORY;
}

// Methods the grid has nothing for: nothing to answer, which MSAA says with S_FALSE.
HRESULT Nothing(BSTR* out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  return S_FALSE;
}

void SetChild(VARIANT* out, int row) {
  VariantInit(out);
  out->vt = VT_I4;
  out->lVal = row < 0 ? CHILDID_SELF : row + 1;
}

}  // namespace

GridAccessible::GridAccessible(HWND window, const AccessibleRows* rows)
    : m_window(window), m_rows(rows) {}

bool GridAccessible::RowOf(const VARIANT& child, int* row) const {
  // Ids come as VT_I4 only; a variant of another type is refused before lVal is read.
  if (child.vt != VT_I4) return false;
  if (child.lVal == CHILDID_SELF) {
    *row = -1;
    return true;
  }
  *row = child.lVal - 1;
  // With 7 rows, id 1 gives row 0 and id 7 row 6, while id 8 fails. `*row` is already written by
  // then, so callers must go by the answer.
  return *row >= 0 && *row < m_rows->AccessibleRowCount();
}

HRESULT GridAccessible::get_accParent(IDispatch** parent) {
  if (!Connected()) return RPC_E_DISCONNECTED;
  if (!parent) return E_POINTER;
  // The window's own frame object, as the system makes it for any window.
  return AccessibleObjectFromWindow(m_window, static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch,
                                    reinterpret_cast<void**>(parent));
}

HRESULT GridAccessible::get_accChildCount(long* count) {
  if (!Connected()) return RPC_E_DISCONNECTED;
  if (!count) return E_POINTER;
  *count = m_rows->AccessibleRowCount();
  return S_OK;
}

HRESULT GridAccessible::get_accChild(VARIANT child, IDispatch** object) {
  if (!Connected()) return RPC_E_DISCONNECTED;
  if (!object) return E_POINTER;
  *object = nullptr;
  int row = 0;
  // The grid is not a child of its own, so CHILDID_SELF is refused here, unlike in the methods
  // that describe an element.
  if (!RowOf(child, &row) || row < 0) return E_INVALIDARG;
  return S_FALSE;  // a simple element: the grid answers for it
}

HRESULT GridAccessible::get_accName(VARIANT child, BSTR* name) {
  if (!Connected()) return RPC_E_DISCONNECTED;
  int row = 0;
  if (!RowOf(child, &row)) return E_INVALIDARG;
  return Text(row < 0 ? m_rows->AccessibleName() : m_rows->AccessibleRowName(row), name);
}

HRESULT GridAccessible::get_accValue(VARIANT child, BSTR* value) {
  if (!Connected()) return RPC_E_DISCONNECTED;
  int row = 0;
  if (!RowOf(child, &row)) return E_INVALIDARG;
  // Only rows have a value; for the grid itself the answer is S_FALSE with a null string.
  return row < 0 ? Nothing(value) : Text(m_rows->AccessibleRowValue(row), value);
}

HRESULT GridAccessible::get_accDescription(VARIANT child, BSTR* description) {
  if (!Connected()) return RPC_E_DISCONNECTED;
  int row = 0;
  if (!RowOf(child, &row)) return E_INVALIDARG;
  return Nothing(description);
}

HRESULT GridAccessible::get_accRole(VARIANT child, VARIANT* role) {
  if (!Connected()) return RPC_E_DISCONNECTED;
  if (!role) return E_POINTER;
  int row = 0;
  if (!RowOf(child, &row)) return E_INVALIDARG;
  VariantInit(role);
  role->vt = VT_I4;
  role->lVal = row < 0 ? ROLE_SYSTEM_TABLE : ROLE_SYSTEM_ROW;
  return S_OK;
}

HRESULT GridAccessible::get_accState(VARIANT child, VARIANT* state) {
  if (!Connected()) return RPC_E_DISCONNECTED;
  if (!state) return E_POINTER;
  int row = 0;
  if (!RowOf(child, &row)) return E_INVALIDARG;
  // The rows are not windows: the keyboard focus is the grid window's, and the cursor tells which
  // row has it. With the focus here, both the grid and the cursor's row report themselves focused.
  const bool focused = GetFocus() == m_window;
  long bits = STATE_SYSTEM_FOCUSABLE;
  if (row < 0) {
    if (focused) bits |= STATE_SYSTEM_FOCUSED;
  } else {
    RECT box;
    // A row scrolled out of view stays a child with its id; only its state tells that it can't be
    // seen.
    if (!m_rows->AccessibleRowBox(row, &box)) bits |= STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN;
    if (focused && row == m_rows->AccessibleCursorRow()) bits |= STATE_SYSTEM_FOCUSED;
  }
  VariantInit(state);
  state->vt = VT_I4;
  state->lVal = bits;
  return S_OK;
}

HRESULT GridAccessible::get_accHelp(VARIANT, BSTR* help) {
  if (!Connected()) return RPC_E_DISCONNECTED;
  return Nothing(help);
}

HRESULT GridAccessible::get_accHelpTopic(BSTR* file, VARIANT, long* topic) {
  if (!Connected()) return RPC_E_DISCONNECTED;
  // The topic number is optional, while a null `file` makes Nothing answer E_POINTER.
  if (topic) *topic = 0;
  return Nothing(file);
}

HRESULT GridAccessible::get_accKeyboardShortcut(VARIANT, BSTR* shortcut) {
  if (!Connected()) return RPC_E_DISCONNECTED;
  return Nothing(shortcut);
}

HRESULT GridAccessible::get_accFocus(VARIANT* child) {
  if (!Connected()) return RPC_E_DISCONNECTED;
  if (!child) return E_POINTER;
  VariantInit(child);
  // The variant stays VT_EMPTY, which says that nothing in the grid has the focus.
  if (GetFocus() != m_window) return S_FALSE;
  // Without a cursor the row is -1, and SetChild then names the grid itself.
  SetChild(child, m_rows->AccessibleCursorRow());
  return S_OK;
}

HRESULT GridAccessible::get_accSelection(VARIANT* children) {
  if (!Connected()) return RPC_E_DISCONNECTED;
  if (!children) return E_POINTER;
  VariantInit(children);
  // No selection is reported: the variant stays empty.
  return S_FALSE;
}

HRESULT GridAccessible::get_accDefaultAction(VARIANT, BSTR* action) {
  if (!Connected()) return RPC_E_DISCONNECTED;
  return Nothing(action);
}

HRESULT GridAccessible::accSelect(long, VARIANT) {
  if (!Connected()) return RPC_E_DISCONNECTED;
  return DISP_E_MEMBERNOTFOUND;
}

HRESULT GridAccessible::accLocation(long* left, long* top, long* width, long* height,
                                    VARIANT child) {
  if (!Connected()) return RPC_E_DISCONNECTED;
  if (!left || !top || !width || !height) return E_POINTER;
  int row = 0;
  if (!RowOf(child, &row)) return E_INVALIDARG;
  RECT box;
  if (row < 0) {
    GetClientRect(m_window, &box);
  } else if (!m_rows->AccessibleRowBox(row, &box)) {
    *left = *top = *width = *height = 0;
    // A row out of view has no place on the screen, so its box is all zeros.
    return S_FALSE;
  }
  // Both kinds of box are in client coordinates, while MSAA wants screen ones. Passing the two
  // corners in one call has them converted as a rectangle.
  MapWindowPoints(m_window, nullptr, reinterpret_cast<POINT*>(&box), 2);
  *left = box.left;
  *top = box.top;
  *width = box.right - box.left;
  *height = box.bottom - box.top;
  return S_OK;
}

HRESULT GridAccessible::accNavigate(long direction, VARIANT start, VARIANT* end) {
  if (!Connected()) return RPC_E_DISCONNECTED;
  if (!end) return E_POINTER;
  VariantInit(end);
  int row = 0;
  if (!RowOf(start, &row)) return E_INVALIDARG;
  const int count = m_rows->AccessibleRowCount();
  // -2 stands for nowhere to go, as -1 already means the grid. With 7 rows, NAVDIR_NEXT from row 5
  // gives row 6, and from row 6 stays at -2 and ends in S_FALSE.
  int to = -2;
  switch (direction) {
    case NAVDIR_FIRSTCHILD: to = row < 0 && count > 0 ? 0 : -2; break;
    case NAVDIR_LASTCHILD: to = row < 0 && count > 0 ? count - 1 : -2; break;
    case NAVDIR_NEXT:
    case NAVDIR_DOWN: to = row >= 0 && row + 1 < count ? row + 1 : -2; break;
    case NAVDIR_PREVIOUS:
    case NAVDIR_UP: to = row > 0 ? row - 1 : -2; break;
    // Left and right land here: a row has no neighbour to the side, and for the grid the move is
    // not supported.
    default: return row < 0 ? DISP_E_MEMBERNOTFOUND : S_FALSE;
  }
  if (to < 0) return S_FALSE;
  SetChild(end, to);
  return S_OK;
}

HRESULT GridAccessible::accHitTest(long x, long y, VARIANT* child) {
  if (!Connected()) return RPC_E_DISCONNECTED;
  if (!child) return E_POINTER;
  VariantInit(child);
  POINT point = {x, y};
  // The point comes in screen coordinates, but the row boxes are in client ones.
  ScreenToClient(m_window, &point);
  RECT client;
  GetClientRect(m_window, &client);
  if (!PtInRect(&client, point)) return S_FALSE;
  for (int row = 0; row < m_rows->AccessibleRowCount(); ++row) {
    RECT box;
    // Rows out of view are passed over, since their box is not to be relied on when the call
    // answers false.
    if (m_rows->AccessibleRowBox(row, &box) && PtInRect(&box, point)) {
      SetChild(child, row);
      return S_OK;
    }
  }
  // A point inside the window but in no row's box belongs to the grid itself.
  SetChild(child, -1);
  return S_OK;
}

HRESULT GridAccessible::accDoDefaultAction(VARIANT) {
  if (!Connected()) return RPC_E_DISCONNECTED;
  return DISP_E_MEMBERNOTFOUND;
}

HRESULT GridAccessible::put_accName(VARIANT, BSTR) { return E_NOTIMPL; }
HRESULT GridAccessible::put_accValue(VARIANT, BSTR) { return E_NOTIMPL; }

void NotifyAccessibleRow(HWND window, DWORD event, int row) {
  // The id must match the one RowOf reads, so that a client can ask about the row the event names.
  NotifyWinEvent(event, window, OBJID_CLIENT, row < 0 ? CHILDID_SELF : row + 1);
}
