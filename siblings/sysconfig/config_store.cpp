// The configuration store over the registry: tables are keys and fields are values below the
// run path of HKEY_LOCAL_MACHINE.
#include "iface/config_store.h"

#include <string>
#include <utility>

#include "common/registry_text.h"
#include "common/rw_text.h"
#include "iface/product_keys.h"

namespace {

// Maps table and field operations onto registry keys and text values. Open selects a record below
// the base key; Insert, InsertField, GetField and a named DropTable then work inside that record,
// or at the base while none is open. Writing creates the base on demand, while reading, opening
// and dropping never do. With any store but CONFIG_RUNTIME_STORE these operations answer
// SC_ERR_ARG.
const wchar_t kRunPath[] = ZQ_RUN_KEY;

}  // namespace

Config::Config(unsigned int store) : m_store(store) {
  if (m_store != CONFIG_RUNTIME_STORE) return;
  // The base is only opened here; the first table or field written at the base creates it.
  zq::UniqueHkey base;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kRunPath, 0, KEY_ALL_ACCESS, base.put()) ==
      ERROR_SUCCESS) {
    m_baseTable = std::move(base);
  }
}

Config::~Config() = default;

RWWString Config::GetRunPath() { return RWWString(kRunPath); }

namespace {

// The base key, created when it is not there yet; null for an unknown store or when the
// registry refuses.
HKEY EnsureBase(zq::UniqueHkey& base, unsigned int store) {
  // The key is created into a local and moved to the caller's owner on success, so later calls
  // reuse it.
  if (base.valid() || store != CONFIG_RUNTIME_STORE) return base.get();
  zq::UniqueHkey created;
  if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, kRunPath, 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_ALL_ACCESS, nullptr, created.put(), nullptr) == ERROR_SUCCESS) {
    base = std::move(created);
  }
  return base.get();
}

}  // namespace

ScStatus Config::Insert(const wchar_t* name, unsigned int /*flags*/) {
  if (m_store != CONFIG_RUNTIME_STORE || !name || !*name) return SC_ERR_ARG;
  HKEY parent = m_record.valid() ? m_record.get() : EnsureBase(m_baseTable, m_store);
  if (!parent) return SC_ERR_IO;
  zq::UniqueHkey table;
  // RegCreateKeyExW also succeeds on a key that exists, so inserting a table twice is no error.
  // The handle closes on return: the new table does not become the open record.
  if (RegCreateKeyExW(parent, name, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                      table.put(), nullptr) != ERROR_SUCCESS) {
    return SC_ERR_IO;
  }
  return SC_OK;
}

ScStatus Config::Open(const wchar_t* path, unsigned int /*flags*/) {
  if (m_store != CONFIG_RUNTIME_STORE || !path || !*path) return SC_ERR_ARG;
  if (!m_baseTable.valid()) return SC_ERR_NOT_FOUND;
  zq::UniqueHkey table;
  // The path always counts from the base, even while a record is open. If this fails, for whatever
  // reason, the earlier record and its path stay in use.
  if (RegOpenKeyExW(m_baseTable.get(), path, 0, KEY_ALL_ACCESS, table.put()) != ERROR_SUCCESS) {
    return SC_ERR_NOT_FOUND;
  }
  m_record = std::move(table);
  m_recordPath = path;
  return SC_OK;
}

ScStatus Config::InsertField(const wchar_t* name, const wchar_t* value, unsigned int kind) {
  if (m_store != CONFIG_RUNTIME_STORE || !name || kind != CONFIG_FIELD_TEXT) return SC_ERR_ARG;
  HKEY table = m_record.valid() ? m_record.get() : EnsureBase(m_baseTable, m_store);
  if (!table) return SC_ERR_IO;
  const std::wstring text(value ? value : L"");
  // The registry wants the size in bytes with the terminating null: "ab" takes (2 + 1) * 2 = 6. A
  // null value is stored as empty text.
  DWORD bytes = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
  if (RegSetValueExW(table, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                     bytes) != ERROR_SUCCESS) {
    return SC_ERR_IO;
  }
  return SC_OK;
}

ScStatus Config::GetField(const wchar_t* name, RWWString& value) {
  if (m_store != CONFIG_RUNTIME_STORE || !name) return SC_ERR_ARG;
  HKEY table = m_record.valid() ? m_record.get() : m_baseTable.get();
  std::wstring text;
  if (!table || !zq::ReadRegistryText(table, name, text)) return SC_ERR_NOT_FOUND;
  value = zq::ToRW(text);
  return SC_OK;
}

ScStatus Config::DropTable(const wchar_t* name) {
  if (m_store != CONFIG_RUNTIME_STORE) return SC_ERR_ARG;
  if (!name) {
    if (!m_record.valid()) return SC_ERR_NOT_FOUND;
    // The record's handle is closed first, because a deleted key lingers until its last handle
    // goes. From here on no record is open, even if the deletion fails, and later calls work at
    // the base.
    m_record.reset();
    LONG rc = RegDeleteTreeW(m_baseTable.get(), m_recordPath.c_str());
    m_recordPath.clear();
    return rc == ERROR_SUCCESS ? SC_OK : SC_ERR_IO;
  }
  HKEY parent = m_record.valid() ? m_record.get() : m_baseTable.get();
  if (!parent || !*name) return SC_ERR_NOT_FOUND;
  LONG rc = RegDeleteTreeW(parent, name);
  if (rc == ERROR_FILE_NOT_FOUND) return SC_ERR_NOT_FOUND;
  return rc == ERROR_SUCCESS ? SC_OK : SC_ERR_IO;
}
