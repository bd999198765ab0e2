// The editor's window over a node of many groups: the whole load as the window runs it, until
// its tree is filled and drawn, against the library's own load of the same node.
#include <windows.h>

#include <commctrl.h>

#include <memory>
#include <vector>

#include "bench/cases.h"
#include "bench/store_generator.h"
#include "framework/cwinapp.h"
#include "host/gui/editor_window.h"
#include "host/gui/main_window.h"
#include "host/model_load.h"
#include "iface/sysconfig.h"
#include "resources/my_res_list.h"
#include "tests/support/installed_node.h"
#include "tests/support/installed_product.h"
#include "tree/globals.h"
#include "tree/my_res_root.h"

namespace {

constexpr int kResources = 50;
const wchar_t kRealm[] = L"Bench realm";

// An installation whose default node holds `groups` weekly groups, made at the size's first
// repetition (it sets the product's registry keys of the prefix the bench runs in).
struct Installation {
  int size = 0;
  std::unique_ptr<InstalledNode> node;

  bool For(int groups) {
    if (node && size == groups) return true;
    node.reset();
    node = std::make_unique<InstalledNode>();
    size = groups;
    return !node->Folder().Path().empty() &&
           WriteGroupStore(node->Folder().Path(), InstalledNode::kNode,
                           GroupStoreShape{groups, 0, 1, 0, kResources}) &&
           InstallProductOver(*node);
  }
};

// How many items the tree's "Resource groups" folder shows.
int GroupItems(MainWindow& window) {
  HWND tree = window.Tree().Window();
  int count = 0;
  for (HTREEITEM item = TreeView_GetChild(tree, window.Tree().FindFirst(TreeItem::kGroups)); item;
       item = TreeView_GetNextSibling(tree, item))
    ++count;
  return count;
}

}  // namespace

void AddWindowCases(const BenchOptions& options, std::vector<BenchCase>& cases) {
  BenchCase bench{
      "window load N groups",
      "MainWindow::Load of a node of N weekly groups with the progress dialog over the window, "
      "the resources listed and the tree filled, then the window drawn",
      "the library's own load of the same node: BuildModel (ScSystem::Load, MakeData) without "
      "a progress dialog, and the resources listed",
      "groups", options.quick ? std::vector<int>{10} : std::vector<int>{10000}, 1.5,
      {}, options.quick ? 1 : 5, [](int) { return 1; }, nullptr};
  auto installation = std::make_shared<Installation>();
  bench.run = [installation](int size, int repetition, Stopwatch& project, Stopwatch& anchor) {
    if (!installation->For(size)) return false;
    PrepareCommonControls();
    CWinApp app(L"zqbench");
    auto anchorHalf = [&] {
      ClearModel();
      anchor.Start();
      ScSystem system;
      CString problem;
      const ModelLoad loaded = BuildModel(system, kRealm, 0, &problem);
      MyResList resources;
      resources.LoadResources(&system);
      anchor.Stop();
      const bool right = loaded == ModelLoad::kBuilt && ResRoot.GetNumResGroups() == size;
      ClearModel();
      return right;
    };
    auto projectHalf = [&] {
      MainWindow window(kRealm, false);
      if (!window.Open(SW_SHOWNORMAL)) return false;
      PumpWaitingMessages(window);
      project.Start();
      const ModelLoad loaded = window.Load();
      UpdateWindow(window.m_hWnd);
      PumpWaitingMessages(window);
      project.Stop();
      return loaded == ModelLoad::kBuilt && ResRoot.GetNumResGroups() == size &&
             GroupItems(window) == size;
    };
    // A load of 10,000 groups takes seconds, so a run makes one repetition: it times both
    // orders, as the load after another meets the heap that one left.
    const bool first = InTurn(repetition, anchorHalf, projectHalf);
    return InTurn(repetition + 1, anchorHalf, projectHalf) && first;
  };
  cases.push_back(bench);
}
