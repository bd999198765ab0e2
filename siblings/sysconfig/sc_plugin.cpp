// Plug-ins and cores: loading one by name from the default node, and handing out copies of its
// descriptions.
#include "iface/sysconfig.h"

#include "siblings/sysconfig/collection_glue.h"
#include "siblings/sysconfig/node_store.h"

// Fills a plug-in or core from the default node's .res file and then hands out copies of what was
// loaded. Load empties the object, decodes the whole file and assigns the entry with the wanted
// name to itself; Unload assigns an empty object in the same way. The Set methods change this
// object in memory only, so a later Load discards what they set.
ScPlugin::ScPlugin(Boolean isCore)
    : m_detailExp(0),
      m_currentSS(nullptr),
      m_currentSST(nullptr),
      m_currentSWP(nullptr),
      m_isCore(isCore ? 1 : 0),
      m_loaded(0),
      m_ssEnabled(0) {}

ScStatus ScPlugin::Load(const wchar_t* name, int anyKind) {
  // Done before the checks, so a failed load leaves an empty object rather than the previous
  // plug-in.
  Unload();
  if (!name || !*name) return SC_ERR_ARG;
  std::wstring path;
  ScStatus status = ScNodeStore::NodeFile(ScNodeStore::ResolveFolder(L""),
                                          ScNodeStore::ResolveNode(L""), L".res", path);
  if (status != SC_OK) return status;
  zq::Json doc;
  status = ScNodeStore::ReadDocument(path, SC_STORE_FORMAT, doc);
  if (status != SC_OK) return status;
  std::vector<ScPlugin> plugins;
  std::vector<ScPlugin> cores;
  status = ScNodeStore::DecodeRes(doc, plugins, cores);
  if (status != SC_OK) return status;

  const std::wstring wanted(name);
  // The object's own kind is searched first. With anyKind nonzero the other kind follows, so a
  // core is found for a plug-in object only if no plug-in has that name.
  const std::vector<ScPlugin>& own = m_isCore ? cores : plugins;
  const std::vector<ScPlugin>& other = m_isCore ? plugins : cores;
  for (const std::vector<ScPlugin>* list : {&own, &other}) {
    for (const ScPlugin& candidate : *list) {
      if (zq::FromRW(candidate.m_name) == wanted) {
        *this = candidate;
        return SC_OK;
      }
    }
    if (!anyKind) break;
  }
  return SC_ERR_NOT_FOUND;
}

int ScPlugin::isLoaded() { return m_loaded ? 1 : 0; }

void ScPlugin::Unload() {
  // Passing m_isCore on keeps the kind, which decides what the next Load searches first.
  ScPlugin empty(m_isCore);
  *this = empty;
}

RWWString ScPlugin::GetPluginPath() { return m_pluginPath; }

ScStatus ScPlugin::GetAttributes(RWOrdered& list) {
  // Without a description nothing is added, and the call still succeeds.
  if (m_description) zq::AppendCopies(m_description->attributes, list);
  return SC_OK;
}

ScStatus ScPlugin::GetResources(RWOrdered& list) {
  zq::AppendCopies(m_resources, list);
  return SC_OK;
}

ScStatus ScPlugin::GetResourceTypes(RWOrdered& list) {
  zq::AppendCopies(m_types, list);
  return SC_OK;
}

ScStatus ScPlugin::GetSWPackages(RWOrdered& list) {
  if (m_description) zq::AppendCopies(m_description->packages, list);
  return SC_OK;
}

ScStatus ScPlugin::SetRDisabled(unsigned int disabled) {
  for (ScResources& resource : m_resources) resource.Disabled(disabled);
  return SC_OK;
}

ScStatus ScPlugin::SetRDowned(unsigned int downed, const wchar_t* reason) {
  for (ScResources& resource : m_resources) resource.Downed(downed, reason);
  return SC_OK;
}

ScStatus ScPlugin::SetSSEnable(int enable) {
  // Refused before a successful Load; Unload puts the flag back to 0.
  if (!m_loaded) return SC_ERR_NOT_FOUND;
  m_ssEnabled = enable ? 1 : 0;
  return SC_OK;
}

int ScPlugin::IsSSEnabled() { return m_ssEnabled; }
