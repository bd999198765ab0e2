// MyComponent: a node's configuration component, bound to the component object that its
// component library serves under the component's tag.
#pragma once

#include <windows.h>

#include "framework/clist.h"
#include "framework/cstring.h"
#include "iface/plugin_support.h"
#include "iface/zenquil_export.h"
#include "tree/named_object.h"

// One configurable part of the node. Its name is what the editor shows; the work of reading,
// writing and translating properties and of its dialogs is forwarded to the component object of
// its component library. Unbound (no component object) it answers every forwarded request with 0
// or an empty text. The component hands its object back through the library's "FreeComponent"
// when destroyed, and never unloads the library. Not copyable: only one owner may release the
// object.
class ZENQUIL_API MyComponent : public NamedObject {
 public:
  // An unbound component with empty names, library path and tag and no attributes. `isCore` is
  // non-zero for a core, `fromSystem` non-zero for a plug-in or core of the system configuration
  // (0 for a library listed in the configuration store).
  MyComponent(int isCore = 0, int fromSystem = 1);
  MyComponent(const MyComponent&) = delete;
  MyComponent& operator=(const MyComponent&) = delete;
  // Releases the component object through "FreeComponent" when both exist, exactly once. The
  // component library stays loaded.
  virtual ~MyComponent();

  // Plain assignments of the library path, the tag and the plug-in's full name.
  void SetLibrary(CString path);
  void SetLibraryTag(CString tag);
  void SetFullName(CString name);
  // A copy of the plug-in's full name.
  CString GetFullName();

  // Binds the component: loads m_libraryPath with LoadLibraryOutsideCurrentDirectory (a bare
  // file name is never taken from the current directory; a path is loaded as given), asks its
  // "GetComponent" for m_libraryTag with the library as the current resource module (restored
  // afterwards) and keeps "FreeComponent". A missing library, entry point or tag leaves the
  // component unbound; that is only traced. Then, unless the bound object is no subsystem,
  // refills m_attrs from the plug-in description. A second call first hands the object it
  // holds back through "FreeComponent" and binds afresh.
  void LoadComponentFuncs();

  // 1 when bound, else 0.
  int isValid();
  // Capability answers from the object's flags; unbound: hasProperties 1, hasAdvanced
  // m_fromSystem != 0, the others 0. The subsystem-dependent answers ask isSubsystem first and
  // the flags only when it is non-zero.
  int hasDialog();
  int hasPropFilter();
  int hasProperties();
  int hasAdvanced();
  int hasResources();
  // 1 when bound and the object's m_iconId is not -1; reads only m_iconId.
  int hasIcon();

  // Reads `property` through the component (node and realm are gNodeName and gRealmName).
  // Bound: *answer gets the component's text, also when it reports failure, and its result is
  // returned. Unbound: 0, *answer untouched.
  int Peek(CString property, CString* answer);
  // Writes `setting`, split at its first "=" into name and value (no "=": the value is empty;
  // neither is trimmed). An empty setting is Peek("?", answer). Bound: *answer gets the
  // component's text and its result is returned. Unbound: 0, *answer untouched.
  int Poke(CString setting, CString* answer);
  // Bound: *text gets the component's translation and its result is returned. Unbound: 0,
  // *text untouched.
  int Translate(CString* text);
  // Bound: forwards the three arguments unchanged with the component library as the current
  // resource module (restored afterwards) and returns the component's result. Unbound: 0.
  int EditProperty(CString* property, CList<CString, CString&>* list, int value);
  // Bound: runs the component's general dialog with `value`, the component library being the
  // current resource module meanwhile, and returns its result. Unbound: shows "Error: The
  // component library could not be loaded." (string 200 of ZENQUIL, exclamation icon, OK) with
  // ZENQUIL as the resource module, and returns 0. The previous resource module is restored.
  unsigned long GeneralDialog(int value);
  // The component's registry key: what its GetRegistryKey writes when it answers non-zero; else,
  // for a subsystem, the plug-in path of m_fullName's description (empty if that does not
  // load); else, and when unbound, empty.
  CString GetRegKey();
  // Bound with m_iconId not -1: *icon is LoadIconW(m_hLibrary, low 16 bits of m_iconId), null
  // when that fails, and the result is 1. Otherwise *icon is null and the result is 0.
  int GetIcon(HICON* icon);
  // 0 <= index < number of attributes: *id gets that attribute identifier ("%I64x" text) and
  // the result is 1. Otherwise 0, *id untouched.
  int GetAttr(int index, CString* id);

  int m_fromSystem;
  CString m_fullName;
  HMODULE m_hLibrary;  // null until "GetComponent" was found
  CString m_libraryPath;
  CString m_libraryTag;
  VavUvaronent* m_component;  // null while unbound; belongs to the component library
  CList<CString, CString&> m_attrs;
  FreeComponentFunc m_freeComponent;  // may be null; consulted only while m_component is set
  int m_isCore;

 private:
  // Refills m_attrs with the attribute identifiers of the plug-in description m_fullName; a
  // description that does not load leaves the list as it was.
  void LoadAttrs();
  // Loads the library, finds its entry points and asks for the object of m_libraryTag; each
  // failure is traced and leaves the component unbound.
  void BindObject();
  // Hands the bound object back through "FreeComponent" (if any) and forgets the binding.
  void ReleaseComponent();
};
