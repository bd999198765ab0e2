// Pane: the pane's dialog, its anchored controls and the routing of its messages.
#include "host/gui/pane.h"

#include <algorithm>

#include "host/gui/ui_controls.h"

Pane::Pane(UINT templateId) : CDialog(templateId) {}

bool Pane::Create(CWnd& parent, int id) {
  if (!CDialog::Create(m_nIDTemplate, &parent)) return false;
  SetWindowLongPtrW(m_hWnd, GWLP_ID, id);
  return true;
}

BOOL Pane::OnInitDialog() {
  RECT client;
  GetClientRect(m_hWnd, &client);
  m_templateSize = {client.right, client.bottom};
  for (HWND control = GetWindow(m_hWnd, GW_CHILD); control;
       control = GetWindow(control, GW_HWNDNEXT)) {
    RECT rect;
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
    m_templateRects[::GetDlgCtrlID(control)] = rect;
  }
  OnCreated();
  return FALSE;  // the main window decides where the focus goes
}

void Pane::PlaceIn(const RECT& area) {
  if (!m_hWnd) return;
  MoveWindow(m_hWnd, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
}

RECT Pane::TemplateRect(int id) const {
  const auto found = m_templateRects.find(id);
  return found == m_templateRects.end() ? RECT{0, 0, 0, 0} : found->second;
}

void Pane::Anchor(int id, unsigned edges) { m_anchors[id] = edges; }

void Pane::Layout(int width, int height) {
  // Smaller than the template, the controls keep their places: the window's minimum size and
  // the splitter's limits keep that from happening.
  const int dx = std::max(0, width - static_cast<int>(m_templateSize.cx));
  const int dy = std::max(0, height - static_cast<int>(m_templateSize.cy));
  for (const auto& [id, edges] : m_anchors) {
    RECT rect = TemplateRect(id);
    if (edges & kMoveRight) OffsetRect(&rect, dx, 0);
    if (edges & kMoveDown) OffsetRect(&rect, 0, dy);
    if (edges & kGrowRight) rect.right += dx;
    if (edges & kGrowDown) rect.bottom += dy;
    Place(Item(id), rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
  }
}

bool Pane::OnControl(int, int, HWND) { return false; }

BOOL Pane::OnCommand(WPARAM wParam, LPARAM lParam) {
  return OnControl(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
}

BOOL Pane::OnMessage(UINT message, WPARAM, LPARAM lParam, LRESULT* result) {
  if (message != WM_SIZE) return FALSE;
  Layout(LOWORD(lParam), HIWORD(lParam));
  *result = 0;
  return TRUE;
}
