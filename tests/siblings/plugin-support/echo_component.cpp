// A component library for the contract test: one component, tag "echo", that answers by writing
// its arguments into the stream it is given, and counts its releases.
#include "iface/plugin_support.h"

#include <cwchar>

namespace {

class EchoComponent : public VavUvaronent {
 public:
  EchoComponent() : VavUvaronent(7, 0x10065) { m_state[15] = 0xC0FFEE; }

  unsigned long ComponentDlg(const wchar_t*, const wchar_t*, int value) override {
    return static_cast<unsigned long>(value) + 1;
  }
  int Translate(const wchar_t* node, const wchar_t* realm, translateStream& out) override {
    out << node << L"@" << realm;
    return 11;
  }
  int Peek(const wchar_t* node, const wchar_t* realm, const wchar_t* property,
           translateStream& out) override {
    out << node << L"/" << realm << L"/" << property;
    return 12;
  }
  int Poke(const wchar_t*, const wchar_t*, const wchar_t* name, const wchar_t* value,
           translateStream& out) override {
    out.Write(name);
    out << L"=" << value << L";" << -42;
    return 13;
  }
  int isSubsystem() override { return 1; }
  int GetRegistryKey(CString* key) override {
    *key = L"Software\\Tavex\\Echo";
    return 1;
  }
  int EditProperty(CString* property, CList<CString, CString&>* list, int value) override {
    CString entry = *property;
    list->AddTail(entry);
    return value * 2;
  }
  unsigned long GetFlags() override { return COMP_NO_ADVANCED | COMP_PROP_FILTER; }
};

EchoComponent g_echo;
int g_released = 0;

}  // namespace

extern "C" __declspec(dllexport) VavUvaronent* __cdecl GetComponent(const wchar_t* tag) {
  return tag && wcscmp(tag, L"echo") == 0 ? &g_echo : nullptr;
}

extern "C" __declspec(dllexport) void __cdecl FreeComponent(VavUvaronent* component) {
  if (component == &g_echo) ++g_released;
}

// How often FreeComponent released the echo component.
extern "C" __declspec(dllexport) int __cdecl ReleasedCount() { return g_released; }
