// The text control's accessible object: the system's client object, with the role, state and
// value of read-only text put over it.
#include "host/gui/text_accessible.h"

#include "host/gui/accessible_object.h"
#include "host/gui/ui_controls.h"

namespace {

// Wraps the system's accessible object for a window's client area so that assistive technology
// meets read-only text. NewTextAccessible obtains the system object and hands its reference to a
// TextAccessible, which keeps it until destroyed. Role, state and value are answered here, but
// only for the control itself, which a VARIANT names as a VT_I4 holding CHILDID_SELF; questions
// about another child go to the system object. Setting the value is refused, and the remaining
// calls pass straight through.
bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

class TextAccessible final : public AccessibleObject {
 public:
  // Takes over the caller's reference to `system` without an AddRef; the destructor gives it back.
  TextAccessible(HWND window, IAccessible* system) : m_window(window), m_system(system) {}

  // What makes it read-only text.
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (!IsSelf(child)) return m_system->get_accRole(child, role);
    if (!role) return E_POINTER;
    // The caller's VARIANT may be uninitialised, so it is initialised, not cleared: clearing would
    // read whatever type it happens to hold.
    VariantInit(role);
    role->vt = VT_I4;
    role->lVal = ROLE_SYSTEM_TEXT;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    // The system answers first and the read-only bit is added to its flags, so the window's live
    // state is kept: focused (0x4) becomes 0x44.
    const HRESULT result = m_system->get_accState(child, state);
    // Only S_OK promises a filled VARIANT; on another result, or another type, the system's answer
    // goes back untouched.
    if (result == S_OK && IsSelf(child) && state->vt == VT_I4)
      state->lVal |= STATE_SYSTEM_READONLY;
    return result;
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    if (!IsSelf(child)) return m_system->get_accValue(child, value);
    if (!value) return E_POINTER;
    // A client can hold this object longer than the window lives. Then it hears that the object is
    // disconnected, instead of getting an empty text.
    if (!IsWindow(m_window)) return RPC_E_DISCONNECTED;
    *value = SysAllocString(WindowText(m_window));
    // An empty text still gives a non-null BSTR, so null here means only that the allocation
    // failed. The caller frees the string.
    return *value ? S_OK : E_OUTOFMEMORY;
  }

  // The rest as the system answers for the window.
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    return m_system->get_accParent(parent);
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
    return m_system->get_accChildCount(count);
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
    // The child's object is the system's own, not wrapped, so the answers changed above do not
    // reach it.
    return m_system->get_accChild(child, object);
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    return m_system->get_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    return m_system->get_accDescription(child, description);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    return m_system->get_accHelp(child, help);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
    return m_system->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    return m_system->get_accKeyboardShortcut(child, shortcut);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
    return m_system->get_accFocus(child);
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
    return m_system->get_accSelection(children);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    return m_system->get_accDefaultAction(child, action);
  }
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
    return m_system->accSelect(flags, child);
  }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                        VARIANT child) override {
    return m_system->accLocation(left, top, width, height, child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
    return m_system->accNavigate(direction, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override {
    return m_system->accHitTest(x, y, child);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    return m_system->accDoDefaultAction(child);
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
    return m_system->put_accName(child, name);
  }
  // Read-only: the value is the window's text and stays so.
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

 private:
  // Private, so that outside code can neither delete the object directly nor put it on the stack.
  ~TextAccessible() override { m_system->Release(); }

  HWND m_window;
  IAccessible* m_system;
};

}  // namespace

IAccessible* NewTextAccessible(HWND window) {
  IAccessible* system = nullptr;
  if (CreateStdAccessibleObject(window, OBJID_CLIENT, IID_IAccessible,
                                reinterpret_cast<void**>(&system)) != S_OK ||
      !system)
    return nullptr;
  // The reference in `system` moves into the new object, so it is not released here.
  return new TextAccessible(window, system);
}
