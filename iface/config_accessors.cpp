// The configuration store's default construction and its two handle accessors.
#include "iface/config_store.h"

Config::Config() : Config(CONFIG_RUNTIME_STORE) {}
HKEY Config::GetBaseTable() { return m_baseTable.get(); }
HKEY Config::GetRecordHandle() const { return m_record.get(); }
