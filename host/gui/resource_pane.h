// ResourcePane: the node's resource list with the keys of each resource's type.
#pragma once

#include "host/gui/gui_resource_ids.h"
#include "host/gui/pane.h"

class MyResList;

class ResourcePane : public Pane {
 public:
  // Control id of the list view.
  static constexpr int kListId = IDC_RESOURCE_LIST;

  ResourcePane();

  // Lists every resource of `resources`: label, key name, its type's attribute identifiers
  // (with the node's label for each), event identifiers and property key names. Selects row
  // `selected` (-1: none) and scrolls it into view.
  void Show(MyResList& resources, int selected);

 protected:
  void OnCreated() override;

 private:
  HWND m_title = nullptr;
  HWND m_list = nullptr;
};
