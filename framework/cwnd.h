// CWnd: the framework's C++ handle on a window.
#pragma once

#include <windows.h>

#include "framework/cstring.h"
#include "framework/framework_export.h"

class CWndChildren;

// Wraps one window handle, m_hWnd (null while no window is bound). Binding comes in two kinds:
// Attach only records the handle; SubclassWindow also follows the window, so that m_hWnd goes
// back to null by itself when the window is destroyed. The operations below act on m_hWnd and
// answer 0, FALSE or an empty result when no window is bound.
class FRAMEWORK_API CWnd {
 public:
  CWnd();
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;
  // Unbinds the window (without destroying it) and frees the child wrappers.
  virtual ~CWnd();

  // Binds `window` without following it. FALSE when a window is already bound or `window` is
  // null.
  BOOL Attach(HWND window);
  // Unbinds and returns the window, which stays alive.
  HWND Detach();
  // Binds `window` and follows it: m_hWnd becomes null when the window is destroyed. FALSE when
  // a window is already bound, `window` is not a window, or it cannot be followed.
  BOOL SubclassWindow(HWND window);

  // The bound window, or null.
  HWND GetSafeHwnd() const;
  operator HWND() const;

  // A wrapper of the child with control id `id`, or null when there is none. The wrapper
  // belongs to this object and stays valid until this window is destroyed or this object dies.
  CWnd* GetDlgItem(int id) const;
  // The control id of this window (0 when unbound).
  int GetDlgCtrlID() const;

  // Sets the window's text (null: empty).
  void SetWindowText(const wchar_t* text);
  // The window's text; empty when unbound.
  CString GetWindowText() const;
  // Writes the window's text into `text`; leaves it untouched when unbound.
  void GetWindowText(CString& text) const;
  // Length of the window's text in characters.
  int GetWindowTextLength() const;

  // ShowWindow with a SW_ command; answers whether the window was visible before.
  BOOL ShowWindow(int command);
  // Whether the window and all its parents are visible.
  BOOL IsWindowVisible() const;
  // Enables or disables input; answers whether the window was disabled before.
  BOOL EnableWindow(BOOL enable = TRUE);
  BOOL IsWindowEnabled() const;
  // The window's GWL_STYLE bits.
  DWORD GetStyle() const;

  // Destroys the bound window and unbinds it. FALSE when none was bound or destroying failed.
  virtual BOOL DestroyWindow();

  // Registers window class `className` of the executable so that a window of it made by
  // CreateEx hands its messages to its object (OnMessage). TRUE when the class exists now.
  static BOOL RegisterWindowClass(const wchar_t* className, HBRUSH background,
                                  HICON icon = nullptr);
  // Creates a window of a class registered with RegisterWindowClass, bound to this object from
  // its first message to its last; `menuOrId` is a top-level window's menu or a child's id.
  // FALSE when a window is already bound or the window cannot be created.
  BOOL CreateEx(DWORD exStyle, const wchar_t* className, const wchar_t* title, DWORD style,
                const RECT& rect, HWND parent, HMENU menuOrId);

  // Sends (and waits for) or posts `message` to the window; 0 / FALSE when unbound.
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

  HWND m_hWnd;

 protected:
  // One message of the window made by CreateEx, or of a dialog (CDialog). Answer TRUE with
  // `*result` set when handled; FALSE leaves the message to the window's default handling. The
  // base handles nothing.
  virtual BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  // After the window made by CreateEx received its last message and this object let go of it.
  virtual void PostNcDestroy();

  // Called when the bound window is being destroyed (last message it receives): unbinds it and
  // frees the child wrappers. Dialogs and followed windows reach this by themselves.
  void OnWindowGone();

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK FollowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR id, DWORD_PTR data);
  void Unfollow();
  void FreeChildren();

  mutable CWndChildren* m_children;
  BOOL m_followed;
};
