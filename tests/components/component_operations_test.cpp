// Forwarding from MyComponent to its component object: unbound answers, the node and realm
// passed, the Poke split, results and stream texts passed through, the resource module around
// dialogs, icons and registry keys.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "components/my_component.h"
#include "framework/clist.h"
#include "tests/components/output_libraries.h"
#include "tests/components/recorder_library.h"
#include "tests/support/cstring_print.h"
#include "tests/support/node_realm_names.h"
#include "tests/support/resource_module_guard.h"
#include "tests/support/scripted_app.h"
#include "win32_resources/resource_ids.h"

namespace {

// Outputs start with this text so that one left alone can be told from one that was emptied.
const wchar_t kUntouched[] = L"untouched";

// A scripted application that also notes the resource module each box was shown with.
class ModuleNotingApp : public ScriptedApp {
 public:
  int DoMessageBox(const wchar_t* text, UINT type, UINT helpId) override {
    // The module has to be noted during the call, because by the time GeneralDialog returns the
    // earlier one has been put back. Noting it before passing the call on lets modules[0] be read
    // alongside boxes[0].
    modules.push_back(AfxGetResourceHandle());
    return ScriptedApp::DoMessageBox(text, type, helpId);
  }
  std::vector<HINSTANCE> modules;
};

// Node and realm names that the forwarding passes on, set for one test.
class ForwardingTest : public testing::Test {
 protected:
  // Checks that `call` was made with the node and realm names.
  static void ExpectNodeAndRealm(const RecordedCall& call) {
    // Wrapping the name in std::wstring compares the characters; two plain pointers would be
    // compared by address.
    EXPECT_EQ(std::wstring(kNode), call.node);
    EXPECT_EQ(std::wstring(kRealm), call.realm);
  }

  static constexpr const wchar_t* kNode = L"NODE-7";
  static constexpr const wchar_t* kRealm = L"Realm B";

  // Members are built in this order and destroyed in reverse, so the names are in place before the
  // recorder exists and are the last to go.
  NodeAndRealmNames names{kNode, kRealm};
  RecorderLibrary recorder;
  ResourceModuleGuard guard;
};

TEST(UnboundComponent, ForwardingAnswersZeroAndLeavesOutputsUntouched) {
  struct Row {
    const char* what;
    // Wrapping each operation in the same signature lets one loop check them all against a single
    // output string.
    std::function<int(MyComponent&, CString&)> call;
  };
  // The EditProperty row captures this list by reference, so it must be declared before the rows.
  // It is checked afterwards to still be empty.
  CList<CString, CString&> list(10);
  const Row rows[] = {
      {"Peek", [](MyComponent& c, CString& out) { return c.Peek(L"Name", &out); }},
      {"Poke", [](MyComponent& c, CString& out) { return c.Poke(L"Name=Value", &out); }},
      {"Poke of an empty setting", [](MyComponent& c, CString& out) { return c.Poke(L"", &out); }},
      {"Translate", [](MyComponent& c, CString& out) { return c.Translate(&out); }},
      {"EditProperty",
       [&list](MyComponent& c, CString& out) { return c.EditProperty(&out, &list, 3); }},
      {"GetAttr", [](MyComponent& c, CString& out) { return c.GetAttr(0, &out); }},
  };
  // One component serves all rows, so none of the calls may leave it in a state that changes the
  // next answer.
  MyComponent component;
  component.SetLibrary(OutputLibraryPath(L"fx_missing.dll"));
  component.LoadComponentFuncs();
  ASSERT_EQ(0, component.isValid());
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    CString output(kUntouched);
    EXPECT_EQ(0, row.call(component, output));
    EXPECT_EQ(std::wstring(kUntouched), Text(output));
  }
  EXPECT_EQ(0, list.GetCount());
  EXPECT_TRUE(component.GetRegKey().IsEmpty());
  // Unlike the text outputs above, the icon output is cleared on failure. Starting from a made-up
  // non-null handle shows that GetIcon itself wrote the null.
  HICON icon = reinterpret_cast<HICON>(static_cast<INT_PTR>(0x1234));
  EXPECT_EQ(0, component.GetIcon(&icon));
  EXPECT_EQ(nullptr, icon);
}

TEST(UnboundComponent, GeneralDialogSaysTheLibraryCouldNotBeLoaded) {
  ResourceModuleGuard guard;
  HINSTANCE host = GetModuleHandleW(L"zqframework.dll");
  // The current module is deliberately not ZENQUIL's, so the switch made for the message box and
  // the return afterwards can both be seen.
  AfxSetResourceHandle(host);
  // The application has to exist before GeneralDialog runs, since it receives the message box.
  ModuleNotingApp app;
  MyComponent component;
  component.SetLibrary(OutputLibraryPath(L"fx_missing.dll"));
  component.LoadComponentFuncs();

  EXPECT_EQ(0ul, component.GeneralDialog(1));
  ASSERT_EQ(1u, app.boxes.size());
  EXPECT_EQ(std::wstring(L"Error: The component library could not be loaded."),
            Text(app.boxes[0].text));
  EXPECT_EQ(static_cast<UINT>(MB_ICONEXCLAMATION | MB_OK), app.boxes[0].type);
  EXPECT_EQ(GetModuleHandleW(L"ZENQUIL"), app.modules[0]) << "ZENQUIL's strings are used";
  EXPECT_EQ(host, AfxGetResourceHandle()) << "the host's module is put back";
}

TEST_F(ForwardingTest, PeekPassesTextAndResultThrough) {
  struct Row {
    const char* what;
    int result;
    const wchar_t* written;  // null: the component writes nothing
    const wchar_t* answer;
  };
  const Row rows[] = {
      {"success with text", 7, L"blue", L"blue"},
      {"failure still passes the text", 0, L"no such property", L"no such property"},
      {"nothing written gives an empty answer", 3, nullptr, L""},
      {"a negative result", -5, L"x", L"x"},
  };
  auto component = BoundComponent(L"fx_recorder.dll", L"plain");
  ASSERT_EQ(1, component->isValid());
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Binding is itself recorded, as a "GetComponent" call, and earlier rows leave calls behind as
    // well. Resetting here leaves only what this row causes.
    recorder.Reset();
    // The result and the text are scripted separately, because Peek must pass the text on whatever
    // the result is, even 0 or a negative number.
    recorder.Answer(row.result, row.written);
    // In the row where nothing is written the answer must become empty, so Peek has to replace the
    // old text even without any from the component.
    CString answer(kUntouched);
    EXPECT_EQ(row.result, component->Peek(L"Colour", &answer));
    EXPECT_EQ(std::wstring(row.answer), Text(answer));
    std::vector<RecordedCall> calls = recorder.Calls(L"Peek");
    ASSERT_EQ(1u, calls.size());
    ExpectNodeAndRealm(calls[0]);
    EXPECT_EQ(std::wstring(L"Colour"), calls[0].first);
  }
}

TEST_F(ForwardingTest, PokeSplitsAtTheFirstEqualsSign) {
  struct Row {
    const wchar_t* setting;
    const wchar_t* name;
    const wchar_t* value;
  };
  const Row rows[] = {
      {L"Name=Value", L"Name", L"Value"},  // the plain case
      {L"Name", L"Name", L""},             // no "=": the value is empty
      {L"=x", L"", L"x"},                  // an empty name
      {L"a=b=c", L"a", L"b=c"},            // later "=" belong to the value
      {L"a=", L"a", L""},                  // an empty value after "="
      {L"=", L"", L""},                    // both empty
      {L" a = b ", L" a ", L" b "},        // nothing is trimmed
  };
  auto component = BoundComponent(L"fx_recorder.dll", L"plain");
  ASSERT_EQ(1, component->isValid());
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << L"setting \"" << row.setting << L"\"");
    recorder.Reset();
    recorder.Answer(1, L"stored");
    CString answer(kUntouched);
    EXPECT_EQ(1, component->Poke(row.setting, &answer));
    EXPECT_EQ(std::wstring(L"stored"), Text(answer));
    // The calls are not filtered by name, so a Peek made alongside the Poke would fail the count
    // below. This also relies on the reset above, which removes the "GetComponent" call of the
    // binding.
    std::vector<RecordedCall> calls = recorder.Calls();
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ(std::wstring(L"Poke"), calls[0].operation);
    ExpectNodeAndRealm(calls[0]);
    EXPECT_EQ(std::wstring(row.name), calls[0].first);
    EXPECT_EQ(std::wstring(row.value), calls[0].second);
  }
}

// Only a wholly empty setting is turned into a Peek. The setting "=" still reaches Poke, with an
// empty name and an empty value.
TEST_F(ForwardingTest, PokeOfAnEmptySettingPeeksAtTheQuestionMark) {
  auto component = BoundComponent(L"fx_recorder.dll", L"plain");
  ASSERT_EQ(1, component->isValid());
  recorder.Reset();
  // A result other than 0 or 1 shows that the number of the inner Peek comes back from Poke
  // unchanged.
  recorder.Answer(4, L"a=1");
  CString answer(kUntouched);
  EXPECT_EQ(4, component->Poke(L"", &answer));
  EXPECT_EQ(std::wstring(L"a=1"), Text(answer));
  std::vector<RecordedCall> calls = recorder.Calls();
  ASSERT_EQ(1u, calls.size());
  EXPECT_EQ(std::wstring(L"Peek"), calls[0].operation);
  EXPECT_EQ(std::wstring(L"?"), calls[0].first);
}

TEST_F(ForwardingTest, TranslatePassesTextAndResultThrough) {
  auto component = BoundComponent(L"fx_recorder.dll", L"plain");
  ASSERT_EQ(1, component->isValid());
  recorder.Reset();
  recorder.Answer(9, L"the translation");
  CString text(kUntouched);
  EXPECT_EQ(9, component->Translate(&text));
  EXPECT_EQ(std::wstring(L"the translation"), Text(text));
  std::vector<RecordedCall> calls = recorder.Calls(L"Translate");
  // Translate takes no name or value, so the node and realm are all there is to check on the call.
  ASSERT_EQ(1u, calls.size());
  ExpectNodeAndRealm(calls[0]);
}

TEST_F(ForwardingTest, DialogsRunInsideTheComponentLibrary) {
  HINSTANCE host = GetModuleHandleW(L"zqframework.dll");
  auto component = BoundComponent(L"fx_recorder.dll", L"sub");
  ASSERT_EQ(1, component->isValid());
  // The application is here to catch any message box; the count at the end must stay 0.
  ModuleNotingApp app;

  recorder.Reset();
  // A value close to the largest int would be altered by any narrowing on the way back.
  recorder.Answer(0x7FFFFFF3, nullptr);
  // The host's module is set after the binding and differs from the component library's, so
  // finding the library's module in the recorded call proves the switch.
  AfxSetResourceHandle(host);
  CString property(L"Colour");
  CList<CString, CString&> list(10);
  EXPECT_EQ(0x7FFFFFF3, component->EditProperty(&property, &list, 42));
  EXPECT_EQ(host, AfxGetResourceHandle()) << "EditProperty puts the host's module back";
  std::vector<RecordedCall> edits = recorder.Calls(L"EditProperty");
  ASSERT_EQ(1u, edits.size());
  // The property and the list are compared by address: the component must get the caller's own
  // objects, so that its edits reach the caller.
  EXPECT_EQ(&property, edits[0].property);
  EXPECT_EQ(&list, edits[0].list);
  EXPECT_EQ(42, edits[0].value);
  EXPECT_EQ(recorder.module(), edits[0].resourceModule);

  // The second reset drops the EditProperty call and its scripted result before GeneralDialog is
  // tried.
  recorder.Reset();
  recorder.Answer(-2, nullptr);
  // GeneralDialog answers an unsigned number, so the component's -2 arrives with the same 32 bits,
  // as 0xFFFFFFFE.
  EXPECT_EQ(0xFFFFFFFEul, component->GeneralDialog(5));
  EXPECT_EQ(host, AfxGetResourceHandle()) << "GeneralDialog puts the host's module back";
  std::vector<RecordedCall> dialogs = recorder.Calls(L"ComponentDlg");
  ASSERT_EQ(1u, dialogs.size());
  ExpectNodeAndRealm(dialogs[0]);
  EXPECT_EQ(5, dialogs[0].value);
  EXPECT_EQ(recorder.module(), dialogs[0].resourceModule);
  EXPECT_EQ(0u, app.boxes.size()) << "a bound component shows no message box";
}

TEST_F(ForwardingTest, RegistryKeyComesFromTheComponentFirst) {
  struct Row {
    const char* what;
    const wchar_t* tag;
    int answer;
    const wchar_t* written;
    const wchar_t* key;
  };
  const Row rows[] = {
      // The component's own key wins.
      {"component answers", L"plain", 1, L"Software\\Tavex\\Own", L"Software\\Tavex\\Own"},
      // What it wrote while answering 0 is thrown away; no subsystem, no fallback.
      {"component declines, no subsystem", L"plain", 0, L"junk", L""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // The tag is used while binding, so each row needs a component of its own.
    auto component = BoundComponent(L"fx_recorder.dll", row.tag);
    ASSERT_EQ(1, component->isValid());
    recorder.Reset();
    recorder.RegistryKey(row.answer, row.written);
    EXPECT_EQ(std::wstring(row.key), Text(component->GetRegKey()));
    // The component is asked exactly once, even when it declines.
    EXPECT_EQ(1u, recorder.Calls(L"GetRegistryKey").size());
  }
}

TEST(ComponentIcon, ComesFromTheLowBitsOfTheIconId) {
  struct Row {
    const char* what;
    const wchar_t* tag;
    // The result and the handle are checked apart, because an answer of 1 does not promise an
    // icon: id 0 gives 1 with a null handle.
    int result;
    bool loaded;
  };
  const Row rows[] = {
      {"no icon (-1)", L"none", 0, false},
      // 0 names no icon resource: the answer is still 1, with a null handle.
      {"icon id 0", L"zero", 1, false},
      {"icon id 101", L"icon", 1, true},
      // Only the low 16 bits of 0x10065 count: 101 again.
      {"icon id 0x10065", L"high", 1, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    auto component = BoundComponent(L"fx_icon.dll", row.tag);
    ASSERT_EQ(1, component->isValid());
    // The handle starts non-null, so the rows that expect no icon pass only if GetIcon writes
    // null, both when it answers 0 and when it answers 1 for id 0.
    HICON icon = reinterpret_cast<HICON>(static_cast<INT_PTR>(0x1234));
    EXPECT_EQ(row.result, component->GetIcon(&icon));
    EXPECT_EQ(row.loaded, icon != nullptr) << "handle " << icon;
  }
}

}  // namespace
