// CWnd: binding a window handle, following its destruction, and the child wrappers.
#include "framework/cwnd.h"

#include <commctrl.h>

#include <map>

// The wrappers handed out by GetDlgItem, one per child window, owned by the parent's object.
class CWndChildren {
 public:
  ~CWndChildren() {
    // The wrappers were only attached to their windows, so deleting them frees the objects and
    // leaves the child windows alone. Pointers that GetDlgItem handed out end here.
    for (auto& entry : m_wrappers) delete entry.second;
  }

  CWnd* WrapperOf(HWND child) {
    // Indexing inserts a null pointer for a handle not seen before, and the reference lets the new
    // wrapper be stored straight into the map. Asking twice for the same child handle returns the
    // same object.
    CWnd*& wrapper = m_wrappers[child];
    if (!wrapper) {
      wrapper = new CWnd;
      wrapper->Attach(child);
    }
    return wrapper;
  }

 private:
  std::map<HWND, CWnd*> m_wrappers;
};

namespace {

// Identifies our entry in a window's subclass chain.
constexpr UINT_PTR kFollowId = 0x5A51;

// The window property that leads CWnd's window procedure from a window to its object.
constexpr wchar_t kWindowProperty[] = L"ZqFrameworkWindow";

}  // namespace

CWnd::CWnd() : m_hWnd(nullptr), m_children(nullptr), m_followed(FALSE) {}

CWnd::~CWnd() {
  // The subclass entry holds the raw address of this object, so it has to go first; otherwise
  // FollowProc would later be called with a dead object.
  Unfollow();
  FreeChildren();
}

BOOL CWnd::Attach(HWND window) {
  if (m_hWnd || !window) return FALSE;
  m_hWnd = window;
  return TRUE;
}

HWND CWnd::Detach() {
  // Unfollow reads m_hWnd, so it must run before the handle is cleared below. Wrappers obtained
  // through GetDlgItem are invalid after this call.
  Unfollow();
  FreeChildren();
  HWND window = m_hWnd;
  m_hWnd = nullptr;
  return window;
}

BOOL CWnd::SubclassWindow(HWND window) {
  if (m_hWnd || !::IsWindow(window)) return FALSE;
  // The object's address travels as the entry's reference data and comes back to FollowProc as
  // `data`. Nothing is recorded until this succeeds, so a failed call leaves the object unbound.
  if (!SetWindowSubclass(window, FollowProc, kFollowId, reinterpret_cast<DWORD_PTR>(this)))
    return FALSE;
  m_hWnd = window;
  m_followed = TRUE;
  return TRUE;
}

HWND CWnd::GetSafeHwnd() const { return m_hWnd; }

CWnd::operator HWND() const { return m_hWnd; }

CWnd* CWnd::GetDlgItem(int id) const {
  HWND child = m_hWnd ? ::GetDlgItem(m_hWnd, id) : nullptr;
  if (!child) return nullptr;
  // The set is created on the first request only; m_children is mutable so that this const method
  // can do it.
  if (!m_children) m_children = new CWndChildren;
  return m_children->WrapperOf(child);
}

int CWnd::GetDlgCtrlID() const { return m_hWnd ? ::GetDlgCtrlID(m_hWnd) : 0; }

void CWnd::SetWindowText(const wchar_t* text) {
  if (m_hWnd) ::SetWindowTextW(m_hWnd, text ? text : L"");
}

CString CWnd::GetWindowText() const {
  CString text;
  GetWindowText(text);
  return text;
}

void CWnd::GetWindowText(CString& text) const {
  if (!m_hWnd) return;
  // This length leaves out the terminating null, which is why the copy below is given length + 1.
  int length = ::GetWindowTextLengthW(m_hWnd);
  // The length may overstate (it counts some texts generously): the copy decides.
  int copied = ::GetWindowTextW(m_hWnd, text.GetBuffer(length), length + 1);
  // Cuts the string to what was really copied: a reported length of 12 with 9 characters copied
  // leaves 9.
  text.ReleaseBuffer(copied);
}

int CWnd::GetWindowTextLength() const { return m_hWnd ? ::GetWindowTextLengthW(m_hWnd) : 0; }

BOOL CWnd::ShowWindow(int command) { return m_hWnd ? ::ShowWindow(m_hWnd, command) : FALSE; }

BOOL CWnd::IsWindowVisible() const { return m_hWnd ? ::IsWindowVisible(m_hWnd) : FALSE; }

BOOL CWnd::EnableWindow(BOOL enable) { return m_hWnd ? ::EnableWindow(m_hWnd, enable) : FALSE; }

BOOL CWnd::IsWindowEnabled() const { return m_hWnd ? ::IsWindowEnabled(m_hWnd) : FALSE; }

DWORD CWnd::GetStyle() const {
  return m_hWnd ? static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_STYLE)) : 0;
}

BOOL CWnd::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  // Kept in a local because m_hWnd may already be null when the call returns; comparing the two
  // shows whether unbinding is still to be done.
  HWND window = m_hWnd;
  BOOL destroyed = ::DestroyWindow(window);
  // A followed window or a dialog has unbound itself by now; a merely attached one has not.
  if (destroyed && m_hWnd == window) OnWindowGone();
  return destroyed;
}

BOOL CWnd::RegisterWindowClass(const wchar_t* className, HBRUSH background, HICON icon) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSW existing;
  // Registering a name twice would fail, so an existing class counts as success. Its background
  // and icon stay as they were, and the arguments of this call are ignored.
  if (GetClassInfoW(instance, className, &existing)) return TRUE;
  WNDCLASSW windowClass = {};
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.hIcon = icon;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = background;
  windowClass.lpszClassName = className;
  return RegisterClassW(&windowClass) != 0;
}

BOOL CWnd::CreateEx(DWORD exStyle, const wchar_t* className, const wchar_t* title, DWORD style,
                    const RECT& rect, HWND parent, HMENU menuOrId) {
  if (m_hWnd) return FALSE;
  // `this` goes along as the creation parameter, and WindowProc sets m_hWnd from it during the
  // call, so the returned handle is only tested. The rectangle holds corners: {10, 20, 110, 70}
  // gives a window at 10, 20 that is 100 wide and 50 high.
  return CreateWindowExW(exStyle, className, title, style, rect.left, rect.top,
                         rect.right - rect.left, rect.bottom - rect.top, parent, menuOrId,
                         GetModuleHandleW(nullptr), this) != nullptr;
}

BOOL CWnd::OnMessage(UINT, WPARAM, LPARAM, LRESULT*) { return FALSE; }

void CWnd::PostNcDestroy() {}

LRESULT CALLBACK CWnd::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<CWnd*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    SetPropW(window, kWindowProperty, self);
    // Bound before OnMessage is called for this same message, so a handler can use the window from
    // the start.
    self->m_hWnd = window;
  }
  auto* self = static_cast<CWnd*>(GetPropW(window, kWindowProperty));
  // Windows may send messages such as WM_GETMINMAXINFO before WM_NCCREATE, when the property is
  // not there yet.
  if (!self) return DefWindowProcW(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    RemovePropW(window, kWindowProperty);
    // The order matters: PostNcDestroy finds m_hWnd already null. OnMessage does not see
    // WM_NCDESTROY, and the default handling below needs only the raw handle.
    self->OnWindowGone();
    self->PostNcDestroy();
    return DefWindowProcW(window, message, wParam, lParam);
  }
  LRESULT result = 0;
  if (self->OnMessage(message, wParam, lParam, &result)) return result;
  return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return m_hWnd ? ::SendMessageW(m_hWnd, message, wParam, lParam) : 0;
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return m_hWnd ? ::PostMessageW(m_hWnd, message, wParam, lParam) : FALSE;
}

void CWnd::OnWindowGone() {
  // Has to precede clearing m_hWnd, which Unfollow needs to find the subclass entry.
  Unfollow();
  FreeChildren();
  m_hWnd = nullptr;
}

LRESULT CALLBACK CWnd::FollowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                  UINT_PTR, DWORD_PTR data) {
  // This removes the entry while its own callback is running; the message is still passed down the
  // chain afterwards, using the `window` argument rather than m_hWnd.
  if (message == WM_NCDESTROY) reinterpret_cast<CWnd*>(data)->OnWindowGone();
  return DefSubclassProc(window, message, wParam, lParam);
}

void CWnd::Unfollow() {
  if (m_followed && m_hWnd) RemoveWindowSubclass(m_hWnd, FollowProc, kFollowId);
  // Cleared in either case, so that a second call, as from the destructor after OnWindowGone, does
  // nothing.
  m_followed = FALSE;
}

void CWnd::FreeChildren() {
  delete m_children;
  // Reset so that a later GetDlgItem starts a new set and a repeated call deletes nothing.
  m_children = nullptr;
}
