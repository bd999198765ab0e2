// Varnel.dll's entry points: a new component object for each known tag, released on return.
#include "examples/varnel/varnel_component.h"

#include <new>

// The component served under `tag` ("Application Builder", "General" or "Locale"), or null for
// any other tag. Each call makes a new object, which belongs to the caller until it is handed
// back to FreeComponent.
extern "C" __declspec(dllexport) VavUvaronent* __cdecl GetComponent(const wchar_t* tag) {
  const VarnelKind* kind = FindVarnelKind(tag);
  if (!kind) return nullptr;
  return new (std::nothrow) VarnelComponent(*kind);
}

// Destroys a component object that GetComponent made; null is ignored.
extern "C" __declspec(dllexport) void __cdecl FreeComponent(VavUvaronent* component) {
  delete component;
}
