// InfoPane: a pane of read-only text, for the root, a realm, a node and the folders.
#pragma once

#include "framework/cstring.h"
#include "host/gui/pane.h"

class MyNode;
class MyRealm;

class InfoPane : public Pane {
 public:
  InfoPane();
  // Shows `title` in bold above `text` (lines separated by "\r\n").
  void Show(const CString& title, const CString& text);

 protected:
  void OnCreated() override;

 private:
  HWND m_title = nullptr;
  HWND m_text = nullptr;
};

// The texts the info pane shows for the root, a realm and the local node: name, what they hold,
// and whether the subsystem manager runs.
CString RootSummary();
CString RealmSummary(MyRealm& realm);
CString NodeSummary(MyNode& node, int resourceCount, bool systemUp);
