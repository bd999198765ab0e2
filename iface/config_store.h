// The configuration store: tables and fields kept as registry keys and values below the run
// path "SOFTWARE\Tavex\KVX\Run" of HKEY_LOCAL_MACHINE.
#pragma once

#include <windows.h>

#include "common/win32_owners.h"
#include "iface/collections.h"
#include "iface/sysconfig.h"
#include "iface/sysconfig_export.h"

// The store kind of the run-time configuration, the only one there is.
constexpr unsigned int CONFIG_RUNTIME_STORE = 10;
// Field kind: a text value.
constexpr unsigned int CONFIG_FIELD_TEXT = 1;

// A handle on the store. A table is a registry key, a field a value of it; at most one table is
// open at a time, and table operations work inside it (at the base while none is open). Not
// copyable: it owns its registry handles.
class Config {
 public:
  // A handle on the store `store` (CONFIG_RUNTIME_STORE; any other value gives a handle whose
  // operations fail with SC_ERR_ARG). The base key is created when missing; no table is open.
  SYSCONFIG_API explicit Config(unsigned int store);
  // Config(10).
  SC_ACCESSOR Config();
  Config(const Config&) = delete;
  Config& operator=(const Config&) = delete;
  // Closes the open table and the base.
  SYSCONFIG_API ~Config();

  // The run path below HKEY_LOCAL_MACHINE, without a trailing backslash.
  SYSCONFIG_API RWWString GetRunPath();
  // Creates the table `name` inside the open table (or at the base while none is open); an
  // existing table is kept as it is. `flags` is not examined. Returns SC_OK, SC_ERR_ARG for a
  // null or empty name, or SC_ERR_IO when the registry refuses.
  SYSCONFIG_API ScStatus Insert(const wchar_t* name, unsigned int flags);
  // Makes the table at `path` (from the base, parts separated by "\") the open one. `flags` is
  // not examined. Returns SC_OK, or SC_ERR_NOT_FOUND with the former table still open.
  SYSCONFIG_API ScStatus Open(const wchar_t* path, unsigned int flags);
  // Writes the field `name` with `value` into the open table (or the base); kind must be
  // CONFIG_FIELD_TEXT, stored as a string value. Returns SC_OK, SC_ERR_ARG for a null name or
  // another kind, or SC_ERR_IO.
  SYSCONFIG_API ScStatus InsertField(const wchar_t* name, const wchar_t* value, unsigned int kind);
  // Reads the text field `name` of the open table (or the base). Returns SC_OK, or
  // SC_ERR_NOT_FOUND with `value` untouched when there is no such text field.
  SYSCONFIG_API ScStatus GetField(const wchar_t* name, RWWString& value);
  // A null name removes the open table with every table and field inside it, and no table is
  // open afterwards; a name removes that table inside the open one (or the base). Returns
  // SC_OK, SC_ERR_NOT_FOUND when there is no such table (or none is open), or SC_ERR_IO.
  SYSCONFIG_API ScStatus DropTable(const wchar_t* name);

  // The registry handle of the store's base table (null for an unknown store kind).
  SC_ACCESSOR HKEY GetBaseTable();

 protected:
  // The registry handle of the open table, or null while none is open.
  SC_ACCESSOR HKEY GetRecordHandle() const;

 private:
  zq::UniqueHkey m_baseTable;
  zq::UniqueHkey m_record;
  std::wstring m_recordPath;  // path of the open table from the base
  unsigned int m_store;
};
