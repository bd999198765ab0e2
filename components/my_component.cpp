// Binding a component to its component library, releasing it, and the capability answers.
#include "components/my_component.h"

#include "components/debug_trace.h"
#include "components/entry_point.h"
#include "components/library_search.h"
#include "framework/resource_module.h"
#include "iface/collections.h"
#include "iface/sysconfig.h"
#include "tree/model_text.h"

// The null object and null release function let a component that was never bound be destroyed
// without calling into a library.
MyComponent::MyComponent(int isCore, int fromSystem)
    : m_fromSystem(fromSystem),
      m_hLibrary(nullptr),
      m_component(nullptr),
      m_attrs(10),
      m_freeComponent(nullptr),
      m_isCore(isCore) {}

MyComponent::~MyComponent() { ReleaseComponent(); }

void MyComponent::ReleaseComponent() {
  // The object goes back before the pointers are cleared, and its library must still be loaded at
  // this moment. Clearing them afterwards makes a repeated call do nothing, so rebinding and later
  // destruction don't release the same object twice.
  if (m_component && m_freeComponent) m_freeComponent(m_component);
  m_component = nullptr;
  m_freeComponent = nullptr;
  m_hLibrary = nullptr;
}

void MyComponent::SetLibrary(CString path) { m_libraryPath = path; }

void MyComponent::SetLibraryTag(CString tag) { m_libraryTag = tag; }

void MyComponent::SetFullName(CString name) { m_fullName = name; }

CString MyComponent::GetFullName() { return m_fullName; }

void MyComponent::LoadComponentFuncs() {
  // Binding is never retried by the system; a second call starts from an unbound component so
  // that the object bound first is not leaked and no stale attribute survives.
  ReleaseComponent();
  // LoadAttrs can't be relied on for this: it is skipped for a bound object that is no subsystem,
  // and it returns early when the description does not load.
  m_attrs.RemoveAll();
  BindObject();
  // An unbound component gets its attributes too, since they come from the description and not
  // from the library. The null test has to stand first, as it guards the isSubsystem call.
  if (!m_component || m_component->isSubsystem()) LoadAttrs();
}

void MyComponent::BindObject() {
  // A plain pointer, because DebugTrace is variadic and its "%s" expects one. It points into
  // m_libraryPath, which must not change while it is in use.
  const wchar_t* path = m_libraryPath;
  HMODULE library = LoadLibraryOutsideCurrentDirectory(path);
  if (!library) {
    DebugTrace(L"Library: '%s' not found.", path);
    return;
  }
  auto getComponent = FindEntryPoint<GetComponentFunc>(library, kGetComponentName);
  if (!getComponent) {
    // The library stays loaded, as every component library does, but is not kept.
    DebugTrace(L"EntryProc not found in libary '%s'.", path);
    return;
  }
  m_freeComponent = FindEntryPoint<FreeComponentFunc>(library, kFreeComponentName);
  {
    // The inner block ends the scope as soon as the object has been asked for and the outcome
    // traced.
    ResourceModuleScope libraryResources(library);
    m_component = getComponent(m_libraryTag);
    const wchar_t* tag = m_libraryTag;
    if (m_component)
      DebugTrace(L"Tag '%s' found in library '%s': Version %d", tag, path, m_component->m_version);
    else
      DebugTrace(L"Tag '%s' not found in library '%s'.", tag, path);
  }
  // Reached for an unknown tag as well, so a non-null m_hLibrary does not mean bound; m_component
  // is what tells.
  m_hLibrary = library;
}

void MyComponent::LoadAttrs() {
  ScPlugin description(m_isCore != 0);
  // Load answers 0 for success.
  if (description.Load(m_fullName, 0) != 0) return;
  RWOrdered attributes;
  description.GetAttributes(attributes);
  m_attrs.RemoveAll();
  for (size_t i = 0; i < attributes.entries(); ++i) {
    auto* attribute = static_cast<ScAttributes*>(attributes[i]);
    CString id = IdText(attribute->GetAttribid());
    // AddTail takes a CString&, so the identifier needs a named variable; a temporary would not
    // bind.
    m_attrs.AddTail(id);
  }
  // Destroys the attribute objects as well as emptying the collection, so it has to follow the
  // loop that reads them. The list keeps only identifier texts.
  attributes.clearAndDestroy();
}

int MyComponent::isValid() { return m_component ? 1 : 0; }

namespace {

// Whether `bit` of the component's flags is set.
bool HasFlag(VavUvaronent* component, unsigned long bit) {
  // The component must not be null here; callers test that first.
  return (component->GetFlags() & bit) != 0;
}

}  // namespace

int MyComponent::hasDialog() {
  if (!m_component) return 0;
  // This flag denies a capability while COMP_PROP_FILTER grants one: a bound object whose flags
  // are 0 has a dialog but no property filter.
  return HasFlag(m_component, COMP_NO_DIALOG) ? 0 : 1;
}

int MyComponent::hasPropFilter() {
  if (!m_component) return 0;
  return HasFlag(m_component, COMP_PROP_FILTER) ? 1 : 0;
}

int MyComponent::hasProperties() {
  if (!m_component) return 1;
  if (!m_component->isSubsystem()) return 0;
  // For flags of 0, a subsystem answers 1 here and any other bound object has already answered 0.
  return HasFlag(m_component, COMP_NO_PROPERTIES) ? 0 : 1;
}

int MyComponent::hasAdvanced() {
  if (!m_component) return m_fromSystem ? 1 : 0;
  if (!m_component->isSubsystem()) return 0;
  return HasFlag(m_component, COMP_NO_ADVANCED) ? 0 : 1;
}

int MyComponent::hasResources() {
  if (!m_component) return 0;
  if (!m_component->isSubsystem()) return 0;
  return HasFlag(m_component, COMP_NO_RESOURCES) ? 0 : 1;
}

int MyComponent::hasIcon() {
  if (!m_component) return 0;
  // The same test as in GetIcon, without loading anything: 1 promises an icon id, not that the
  // icon can be loaded.
  return m_component->m_iconId != -1 ? 1 : 0;
}
