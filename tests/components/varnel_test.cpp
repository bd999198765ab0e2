// Varnel.dll through MyComponent: its properties in the configuration store, its translation,
// its capabilities and icon, and its settings dialog from its own resources.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/my_component.h"
#include "examples/varnel/varnel_resource_ids.h"
#include "framework/clist.h"
#include "install/install_hooks.h"
#include "tests/components/output_libraries.h"
#include "tests/support/cstring_print.h"
#include "tests/support/modal_driver.h"
#include "tests/support/node_realm_names.h"
#include "tests/support/registry_values.h"
#include "tests/support/resource_module_guard.h"
#include "tests/support/scratch_key.h"
#include "tests/support/scripted_app.h"

namespace {

// Each component keeps its values in a subkey named after its tag, so General's are under
// ...\Settings\General.
const wchar_t kSettings[] = L"SOFTWARE\\Tavex\\KVX\\Run\\CFG\\Settings";

// What the store holds for `name` of component `tag`, or "(missing)".
std::wstring Stored(const wchar_t* tag, const wchar_t* name) {
  return RegistryText(std::wstring(kSettings) + L"\\" + tag, name);
}

// An installed store and node and realm names.
class Varnel : public testing::Test {
 protected:
  // The members below are constructed before SetUp runs, so the scratch key and the names are in
  // place when install() fills the store.
  void SetUp() override { ASSERT_EQ(0, install()); }

  ScratchKey product{L"Software\\Tavex"};
  NodeAndRealmNames names{L"N1", L"R1"};
  ResourceModuleGuard guard;
};

TEST_F(Varnel, PeekAnswersDefaultsAndListsThemAll) {
  // The last argument is fromSystem: 0 binds the component as a registered library, as throughout
  // these tests.
  auto builder = BoundComponent(L"Varnel.dll", L"Application Builder", 0);
  ASSERT_EQ(1, builder->isValid());
  CString answer;
  EXPECT_EQ(1, builder->Peek(L"BuildMode", &answer));
  EXPECT_EQ(std::wstring(L"Release"), Text(answer));
  // A question mark asks for the whole list, one Name=value per line with no line break after the
  // last.
  EXPECT_EQ(1, builder->Peek(L"?", &answer));
  EXPECT_EQ(std::wstring(L"ProjectFolder=C:\\Projects\r\nBuildMode=Release\r\n"
                         L"KeepIntermediates=No"),
            Text(answer));
  // A refused request still fills the answer, with the reason.
  EXPECT_EQ(0, builder->Peek(L"buildmode", &answer)) << "names are exact";
  EXPECT_EQ(std::wstring(L"Unknown property 'buildmode'."), Text(answer));
}

TEST_F(Varnel, PokeStoresAcceptedValuesOnly) {
  struct Row {
    const wchar_t* setting;
    int result;
    const wchar_t* answer;
    const wchar_t* stored;  // BuildMode in the store afterwards; null: none stored
  };
  // The rows share one store and build on each other: the Debug stored by the first must survive
  // the two refusals after it, and the last row still reads the Release stored before it.
  // Reordering them changes the expected values.
  const Row rows[] = {
      {L"BuildMode=Debug", 1, L"BuildMode=Debug", L"Debug"},
      // A value the property does not take changes nothing.
      {L"BuildMode=Fast", 0, L"'Fast' is not a value of BuildMode.", L"Debug"},
      {L"Speed=3", 0, L"Unknown property 'Speed'.", L"Debug"},
      // An empty value stores the default.
      {L"BuildMode=", 1, L"BuildMode=Release", L"Release"},
      // An empty setting only reads.
      {L"", 1, L"ProjectFolder=C:\\Projects\r\nBuildMode=Release\r\nKeepIntermediates=No",
       L"Release"},
  };
  auto builder = BoundComponent(L"Varnel.dll", L"Application Builder", 0);
  ASSERT_EQ(1, builder->isValid());
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << L"setting \"" << row.setting << L"\"");
    CString answer;
    EXPECT_EQ(row.result, builder->Poke(row.setting, &answer));
    EXPECT_EQ(std::wstring(row.answer), Text(answer));
    EXPECT_EQ(std::wstring(row.stored), Stored(L"Application Builder", L"BuildMode"));
  }
}

TEST_F(Varnel, PokeWithoutAnInstalledStoreStoresNothing) {
  // Undoes the install of SetUp while the component library itself can still be bound.
  ASSERT_EQ(0, uninstall());
  auto general = BoundComponent(L"Varnel.dll", L"General", 0);
  ASSERT_EQ(1, general->isValid());
  CString answer;
  EXPECT_EQ(0, general->Poke(L"StartMode=Manual", &answer));
  EXPECT_EQ(std::wstring(L"The configuration store did not accept StartMode."), Text(answer));
  // The refused write must not have created the store's key as a side effect.
  EXPECT_FALSE(ScratchKey::Exists(L"SOFTWARE\\Tavex\\KVX\\Run\\CFG"));
}

TEST_F(Varnel, TranslateNamesNodeRealmAndValues) {
  auto general = BoundComponent(L"Varnel.dll", L"General", 0);
  CString text;
  // Just Description is set, so the sentence shows one stored value and one default, StartMode's
  // Automatic.
  ASSERT_EQ(1, general->Poke(L"Description=Front office", &text));
  EXPECT_EQ(1, general->Translate(&text));
  EXPECT_EQ(std::wstring(L"General on node N1, realm R1: Description=Front office, "
                         L"StartMode=Automatic"),
            Text(text));
}

TEST_F(Varnel, ComponentsDifferInFlagsAndShareIconAndKey) {
  struct Row {
    const wchar_t* tag;
    int hasPropFilter;
  };
  const Row rows[] = {
      {L"Application Builder", 0},
      {L"General", 1},
      {L"Locale", 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.tag);
    auto component = BoundComponent(L"Varnel.dll", row.tag, 0);
    ASSERT_EQ(1, component->isValid());
    EXPECT_EQ(1, component->hasDialog());
    EXPECT_EQ(row.hasPropFilter, component->hasPropFilter());
    // Registered libraries, not subsystems.
    EXPECT_EQ(0, component->hasProperties());
    EXPECT_EQ(0, component->m_attrs.GetCount());
    EXPECT_EQ(1, component->hasIcon());
    HICON icon = nullptr;
    EXPECT_EQ(1, component->GetIcon(&icon));
    EXPECT_NE(nullptr, icon);
    EXPECT_EQ(std::wstring(L"SOFTWARE\\Tavex\\KVX\\Run\\CFG\\Settings\\") + row.tag,
              Text(component->GetRegKey()));
  }
  // A tag the library does not serve leaves the component unbound.
  EXPECT_EQ(0, BoundComponent(L"Varnel.dll", L"Other", 0)->isValid());
}

TEST_F(Varnel, EditPropertyOffersTheChoicesAndStoresOne) {
  auto builder = BoundComponent(L"Varnel.dll", L"Application Builder", 0);
  CString property(L"BuildMode");
  CList<CString, CString&> choices(10);
  // One call both fills the list and stores a value. The default is Release, so finding Debug in
  // the store shows that something was really written.
  EXPECT_EQ(1, builder->EditProperty(&property, &choices, 0));
  ASSERT_EQ(2, choices.GetCount());
  EXPECT_EQ(std::wstring(L"Debug"), Text(choices.GetHead()));
  EXPECT_EQ(std::wstring(L"Release"), Text(choices.GetTail()));
  EXPECT_EQ(std::wstring(L"Debug"), Stored(L"Application Builder", L"BuildMode"));

  CString unknown(L"Speed");
  EXPECT_EQ(0, builder->EditProperty(&unknown, &choices, 0));
}

TEST_F(Varnel, SettingsDialogComesFromVarnelsResources) {
  HINSTANCE host = GetModuleHandleW(L"zqframework.dll");
  // Makes a module other than Varnel.dll the current resource source, so the check after the
  // dialog can tell that GeneralDialog switched back to it.
  AfxSetResourceHandle(host);
  auto locale = BoundComponent(L"Varnel.dll", L"Locale", 0);
  ASSERT_EQ(1, locale->isValid());
  CString caption, header, label;
  // Must exist before GeneralDialog is called, since that call blocks until the dialog closes. The
  // lambda works on the open dialog and writes to the locals above by reference; it reads the
  // controls before pressing OK, because they are gone afterwards.
  ModalDriver driver([&](HWND dialog) {
    wchar_t text[256];
    GetWindowTextW(dialog, text, 256);
    caption = text;
    header = ControlText(dialog, IDC_VARNEL_HEADER);
    label = ControlText(dialog, IDC_VARNEL_LABEL1);
    SetDlgItemTextW(dialog, IDC_VARNEL_VALUE1, L"de-DE");
    PressButton(dialog, IDOK);
  });
  EXPECT_EQ(static_cast<unsigned long>(IDOK), locale->GeneralDialog(0));
  // Tells a dialog that was really shown from a call that merely returned the expected number.
  EXPECT_TRUE(driver.Ran());
  EXPECT_EQ(host, AfxGetResourceHandle());
  EXPECT_EQ(std::wstring(L"Locale settings"), Text(caption));
  EXPECT_EQ(std::wstring(L"Node N1, realm R1"), Text(header));
  EXPECT_EQ(std::wstring(L"Language:"), Text(label));
  EXPECT_EQ(std::wstring(L"de-DE"), Stored(L"Locale", L"Language"));

  // Called without the switch, the component finds no template of its own.
  EXPECT_EQ(static_cast<unsigned long>(-1), locale->m_component->ComponentDlg(L"N1", L"R1", 0));
}

// What the settings dialog showed in one of its rows.
struct SeenRow {
  // Serves both as the expected row in the test's table and as the row read from the screen, so
  // the defaults describe a row that is not shown.
  bool shown = false;
  CString label;
  bool dropDown = false;             // the row offers a list of values rather than a text field
  std::vector<std::wstring> values;  // the list's values
  CString selected;
};

// Reads one row, numbered 0 to 2, of the open dialog. The index goes straight into the id tables,
// so a larger row needs longer tables first.
SeenRow RowOf(HWND dialog, int row) {
  static const int labels[] = {IDC_VARNEL_LABEL1, IDC_VARNEL_LABEL2, IDC_VARNEL_LABEL3};
  static const int choices[] = {IDC_VARNEL_CHOICE1, IDC_VARNEL_CHOICE2, IDC_VARNEL_CHOICE3};
  SeenRow seen;
  // IsWindowVisible also looks at the parents, so the dialog itself must be on screen for a row to
  // count as shown.
  seen.shown = IsWindowVisible(GetDlgItem(dialog, labels[row])) != 0;
  seen.label = ControlText(dialog, labels[row]);
  HWND list = GetDlgItem(dialog, choices[row]);
  seen.dropDown = IsWindowVisible(list) != 0;
  // The list's values are read even when it is hidden, so a text row is expected to have an empty
  // list.
  for (LRESULT i = 0; i < SendMessageW(list, CB_GETCOUNT, 0, 0); ++i) {
    // CB_GETLBTEXT takes no buffer size: a value may have at most 63 characters plus the null.
    wchar_t text[64] = L"";
    SendMessageW(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
    seen.values.emplace_back(text);
  }
  // Left empty for a text row, which matches the empty last field of such rows in the test's
  // table.
  if (seen.dropDown) seen.selected = ControlText(dialog, choices[row]);
  return seen;
}

// The distance from the bottom of the last shown row to the top of the OK button, and from
// there to the dialog's bottom edge.
struct Spacing {
  // Stays at -1 if the dialog was never measured.
  long rowToButton = -1;
  long buttonToEdge = -1;
};

// Screen coordinates grow downwards, and taking differences makes the result independent of where
// the dialog stands. With a row ending at 200, OK from 215 to 240 and the frame ending at 250, it
// gives 15 and 10. The row's text field is measured even where a list is shown in its place, as a
// hidden window has a rectangle too.
Spacing SpacingOf(HWND dialog, int lastRow) {
  static const int values[] = {IDC_VARNEL_VALUE1, IDC_VARNEL_VALUE2, IDC_VARNEL_VALUE3};
  RECT row = {}, ok = {}, frame = {};
  GetWindowRect(GetDlgItem(dialog, values[lastRow]), &row);
  GetWindowRect(GetDlgItem(dialog, IDOK), &ok);
  GetWindowRect(dialog, &frame);
  return {ok.top - row.bottom, frame.bottom - ok.bottom};
}

TEST_F(Varnel, SettingsDialogNamesItsRowsInWordsOffersFixedValuesAsListsAndLeavesNoGap) {
  struct Case {
    const wchar_t* tag;
    // Also tells how many rows the dialog should show; the index of the last one is derived from
    // its size.
    std::vector<SeenRow> rows;  // the rows shown
    int chooseRow;              // a list row whose next value the user picks
    const wchar_t* property;
    const wchar_t* stored;      // what the store holds for `property` after OK
  } cases[] = {
      {L"Application Builder",
       {{true, L"Project folder:", false, {}, L""},
        {true, L"Build mode:", true, {L"Debug", L"Release"}, L"Release"},
        {true, L"Keep intermediate files:", true, {L"Yes", L"No"}, L"No"}},
       1, L"BuildMode", L"Debug"},
      {L"General",
       {{true, L"Description:", false, {}, L""},
        {true, L"Start mode:", true, {L"Automatic", L"Manual", L"Disabled"}, L"Automatic"}},
       1, L"StartMode", L"Manual"},
  };
  // Lives outside the loop because the three-row dialog sets the measure for the two-row one.
  // Application Builder must therefore stay the first case.
  Spacing full;
  for (const Case& test : cases) {
    SCOPED_TRACE(testing::Message() << test.tag);
    auto component = BoundComponent(L"Varnel.dll", test.tag, 0);
    ASSERT_EQ(1, component->isValid());
    std::vector<SeenRow> seen;
    // Starts as true so that, for the two-row component, a driver that never ran cannot pass for a
    // hidden row.
    bool thirdShown = true;
    Spacing spacing;
    ModalDriver driver([&](HWND dialog) {
      for (size_t row = 0; row < test.rows.size(); ++row) seen.push_back(RowOf(dialog, static_cast<int>(row)));
      // Looks at the third row whatever the case expects, to show that General hides it.
      thirdShown = RowOf(dialog, 2).shown;
      spacing = SpacingOf(dialog, static_cast<int>(test.rows.size()) - 1);
      static const int choices[] = {IDC_VARNEL_CHOICE1, IDC_VARNEL_CHOICE2, IDC_VARNEL_CHOICE3};
      HWND list = GetDlgItem(dialog, choices[test.chooseRow]);
      // Picks the next value and wraps at the end. Build mode: Release is 1 of 2, (1 + 1) % 2 = 0,
      // Debug. Start mode: Automatic is 0 of 3, (0 + 1) % 3 = 1, Manual. CB_SETCURSEL sends the
      // dialog no change notification, so the choice can reach the store just by being read from
      // the list later.
      SendMessageW(list, CB_SETCURSEL, (SendMessageW(list, CB_GETCURSEL, 0, 0) + 1) %
                                           SendMessageW(list, CB_GETCOUNT, 0, 0), 0);
      PressButton(dialog, IDOK);
    });
    EXPECT_EQ(static_cast<unsigned long>(IDOK), component->GeneralDialog(0));
    // Also fails if the driver never ran, since the list would be empty, and guards the indexing
    // below.
    ASSERT_EQ(test.rows.size(), seen.size());
    for (size_t row = 0; row < seen.size(); ++row) {
      SCOPED_TRACE(testing::Message() << "row " << row);
      EXPECT_TRUE(seen[row].shown);
      EXPECT_EQ(std::wstring(Text(test.rows[row].label)), Text(seen[row].label));
      EXPECT_EQ(test.rows[row].dropDown, seen[row].dropDown);
      EXPECT_EQ(test.rows[row].values, seen[row].values);
      EXPECT_EQ(std::wstring(Text(test.rows[row].selected)), Text(seen[row].selected));
    }
    EXPECT_EQ(test.rows.size() == 3, thirdShown);
    if (test.rows.size() == 3) {
      full = spacing;
    } else {
      // With a row fewer the dialog must shrink by moving the buttons and the bottom edge up
      // together, keeping both distances.
      EXPECT_EQ(full.rowToButton, spacing.rowToButton) << "the buttons follow the last row";
      EXPECT_EQ(full.buttonToEdge, spacing.buttonToEdge) << "and the edge the buttons";
    }
    // The picked value differs from the default, so it must have been written by OK.
    EXPECT_EQ(std::wstring(test.stored), Stored(test.tag, test.property));
  }
}

TEST_F(Varnel, SettingsDialogCancelStoresNothing) {
  auto general = BoundComponent(L"Varnel.dll", L"General", 0);
  ASSERT_EQ(1, general->isValid());
  ModalDriver driver([&](HWND dialog) {
    // Index 2 is Disabled, not the default Automatic. With the typed description there is one
    // change in a list and one in a text field for Cancel to drop.
    SendDlgItemMessageW(dialog, IDC_VARNEL_CHOICE2, CB_SETCURSEL, 2, 0);
    SetDlgItemTextW(dialog, IDC_VARNEL_VALUE1, L"Front office");
    PressButton(dialog, IDCANCEL);
  });
  EXPECT_EQ(static_cast<unsigned long>(IDCANCEL), general->GeneralDialog(0));
  EXPECT_TRUE(driver.Ran());
  // Expects no value at all rather than the default, since a default written on Cancel would be a
  // store too.
  EXPECT_EQ(std::wstring(L"(missing)"), Stored(L"General", L"StartMode"));
  EXPECT_EQ(std::wstring(L"(missing)"), Stored(L"General", L"Description"));
}

}  // namespace
