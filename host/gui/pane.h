// Pane: a child window of the main window showing one kind of selection with its controls.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include "framework/cwnd.h"

// The base of the panes: a window of its own class that hands its controls' commands and
// notifications to the derived object. Created hidden; the main window shows one pane at a time.
class Pane : public CWnd {
 public:
  Pane() = default;
  // Destroys the window if it still exists.
  ~Pane() override;

  // Creates the window as child `id` of `parent`, hidden, then its controls (CreateControls).
  // False when the window cannot be created.
  bool Create(HWND parent, int id);
  // Puts the pane in `area` of its parent's client area and lays its controls out.
  void PlaceIn(const RECT& area);

 protected:
  // Makes the controls, as children of m_hWnd.
  virtual void CreateControls() = 0;
  // Places the controls in a client area `width` x `height`.
  virtual void Layout(int width, int height) = 0;
  // A WM_COMMAND from control `id` with notification `code`; true when handled.
  virtual bool OnCommand(int id, int code, HWND control);
  // A WM_NOTIFY; answers what the notification expects (0 when not handled).
  virtual LRESULT OnNotify(const NMHDR& header);
  // Any other message of the pane's own (WM_APP and above); sets `handled` when it took it.
  virtual LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam, bool* handled);

 private:
  static LRESULT CALLBACK PaneProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};
