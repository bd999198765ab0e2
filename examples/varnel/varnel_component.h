// VarnelComponent: the component object Varnel serves for each of its tags.
#pragma once

#include "examples/varnel/varnel_catalog.h"
#include "iface/plugin_support.h"

// Reads and writes the properties of one catalog entry in the configuration store, translates
// them into one line of text, edits them in Varnel's settings dialog, and names its settings
// table as its registry key. No Varnel component configures a subsystem.
class VarnelComponent : public VavUvaronent {
 public:
  explicit VarnelComponent(const VarnelKind& kind);
  ~VarnelComponent() override;

  // Runs the settings dialog of Varnel's own resources; IDOK when the values were stored,
  // IDCANCEL when left, (unsigned long)-1 when the dialog could not be shown. `value` is unused.
  unsigned long ComponentDlg(const wchar_t* node, const wchar_t* realm, int value) override;
  // Writes "<tag> on node <node>, realm <realm>: name=value, ..." and answers 1.
  int Translate(const wchar_t* node, const wchar_t* realm, translateStream& out) override;
  // "?" writes every property as "name=value" lines; a known name writes its value; both
  // answer 1. An unknown name writes why and answers 0.
  int Peek(const wchar_t* node, const wchar_t* realm, const wchar_t* property,
           translateStream& out) override;
  // Stores `value` for `name` (an empty value restores the default) and writes "name=value",
  // answering 1. An unknown name, a value the property does not accept, or a store that refuses
  // the write stores nothing, writes why and answers 0.
  int Poke(const wchar_t* node, const wchar_t* realm, const wchar_t* name, const wchar_t* value,
           translateStream& out) override;
  int isSubsystem() override;
  // Writes the settings table's registry path and answers 1.
  int GetRegistryKey(CString* key) override;
  // *property names a property. `list`, when given, receives the values it accepts (none for
  // free text); a `value` that indexes them stores that choice. 1 for a known property, else 0.
  int EditProperty(CString* property, CList<CString, CString&>* list, int value) override;
  unsigned long GetFlags() override;

 private:
  const VarnelKind& m_kind;
};
