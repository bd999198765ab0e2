// Pane: a child window of the main window showing one kind of selection with its controls.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <map>

#include "framework/cdialog.h"

// The base of the panes: a dialog inside the main window made from a template of the window's
// resources, so that its controls are laid out in dialog units and scale with the dialog font.
// Created hidden; the main window shows one pane at a time. The template's size is the least
// room the pane needs; when the pane is larger, its anchored controls follow its right and
// bottom edges.
class Pane : public CDialog {
 public:
  // A pane made from dialog template `templateId` (a child template: DS_CONTROL | WS_CHILD).
  explicit Pane(UINT templateId);

  // Creates the pane as child `id` of `parent`, hidden. False when it cannot be created.
  bool Create(CWnd& parent, int id);
  // Puts the pane in `area` of its parent's client area and lays its controls out.
  void PlaceIn(const RECT& area);
  // The size of the pane's template in pixels (0 x 0 before Create).
  SIZE MinimumSize() const { return m_templateSize; }

 protected:
  // How an anchored control follows the pane's edges when the pane is larger than its template.
  enum AnchorEdges : unsigned {
    kGrowRight = 1,  // its right edge follows the pane's
    kGrowDown = 2,   // its bottom edge follows the pane's
    kMoveRight = 4,  // it moves with the pane's right edge, keeping its width
    kMoveDown = 8,   // it moves with the pane's bottom edge, keeping its height
  };
  // Makes control `id` follow the pane's edges as `edges` says.
  void Anchor(int id, unsigned edges);
  // Control `id` of the pane, or null.
  HWND Item(int id) const { return ::GetDlgItem(m_hWnd, id); }
  // The rectangle of control `id` in the template, in the pane's pixels (empty for none).
  RECT TemplateRect(int id) const;

  // After the controls exist: take their handles, fill lists, set anchors.
  virtual void OnCreated() = 0;
  // Places the controls in a client area `width` x `height`; the base moves the anchored ones.
  virtual void Layout(int width, int height);
  // A WM_COMMAND from control `id` with notification `code`; true when handled.
  virtual bool OnControl(int id, int code, HWND control);
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // Enter and Escape belong to the controls that take them; a pane never closes.
  void OnOK() override {}
  void OnCancel() override {}

  SIZE m_templateSize = {0, 0};
  std::map<int, RECT> m_templateRects;  // every control's, by id, as the template placed it
  std::map<int, unsigned> m_anchors;    // AnchorEdges of the anchored controls, by id
};
