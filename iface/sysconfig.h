// The system-configuration library: plug-ins, cores, resources, resource types, resource groups
// and their schedule sets of one node, read from and committed to the node store
// (siblings/sysconfig/NODE_STORE.md describes the files).
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "iface/collections.h"
#include "iface/sysconfig_export.h"

// The library's truth type.
typedef int Boolean;

// Status of the library's operations: 0 is success, anything else a failure.
typedef long long ScStatus;
constexpr ScStatus SC_OK = 0;
constexpr ScStatus SC_ERR_NOT_FOUND = 1;  // a node file, plug-in or group that is not there
constexpr ScStatus SC_ERR_PARSE = 2;      // a node file that is not well-formed UTF-8 JSON
constexpr ScStatus SC_ERR_FORMAT = 3;     // well-formed, but a wrong type, length, value or depth
constexpr ScStatus SC_ERR_VERSION = 4;    // a newer store format than the caller accepts
constexpr ScStatus SC_ERR_IO = 5;         // reading, writing or replacing a file failed
constexpr ScStatus SC_ERR_LOCKED = 6;     // another writer holds the node's lock
constexpr ScStatus SC_ERR_ARG = 7;        // a null or unusable argument
constexpr ScStatus SC_ERR_EXISTS = 8;     // a group of that name is already stored
constexpr ScStatus SC_ERR_MEMORY = 9;     // a node file too big for the memory the process has left

// The store format version that this library reads and writes.
constexpr int SC_STORE_FORMAT = 1;
// Five-minute slots of a day map.
constexpr int SC_DAYMAP_SLOTS = 288;
// Day maps of a yearly view: one per (month, day) pair, 12 x 31.
constexpr int SC_YEARLY_DAYMAPS = 372;
// 32-slot words of a day map (ScDayMap::GetWords, SetWords).
constexpr int SC_DAYMAP_WORDS = SC_DAYMAP_SLOTS / 32;

class ScResTrace;             // traces are not kept by this node store; only pointers pass
class ScResTraceOutputFlags;  // likewise
struct ScPluginDescription;   // stand-in internals shared by a plug-in and its copies
struct ScTypeDescription;     // stand-in internals shared by a resource type and its copies

// ---------------------------------------------------------------------------------------------
// Descriptions handed out as new objects: attributes, events, properties, software packages.

// One attribute of a plug-in or of a resource type.
class ScAttributes : public RWCollectable {
 public:
  SYSCONFIG_API ScAttributes();
  ~ScAttributes() override {}

  // Each Get answers a copy of its field; each Set replaces it.
  SC_ACCESSOR RWWString GetLabel();
  SC_ACCESSOR void SetLabel(RWWString label);
  SC_ACCESSOR RWWString GetDesc();
  SC_ACCESSOR void SetDesc(RWWString desc);
  SC_ACCESSOR CollectableWString GetKeyname();
  SC_ACCESSOR void SetKeyname(CollectableWString keyname);
  SC_ACCESSOR CollectableInt64 GetAttribid();
  SC_ACCESSOR void SetAttribid(CollectableInt64 id);

 private:
  friend class ScNodeStore;
  RWWString m_label;
  RWWString m_desc;
  CollectableWString m_keyname;
  CollectableInt64 m_attribid;
};

// One event of a plug-in or of a resource type; the same shape as an attribute.
class ScEvents : public RWCollectable {
 public:
  SYSCONFIG_API ScEvents();
  ~ScEvents() override {}

  // Each Get answers a copy of its field; each Set replaces it.
  SC_ACCESSOR RWWString GetLabel();
  SC_ACCESSOR void SetLabel(RWWString label);
  SC_ACCESSOR RWWString GetDesc();
  SC_ACCESSOR void SetDesc(RWWString desc);
  SC_ACCESSOR CollectableWString GetKeyname();
  SC_ACCESSOR void SetKeyname(CollectableWString keyname);
  SC_ACCESSOR CollectableInt64 GetEventid();
  SC_ACCESSOR void SetEventid(CollectableInt64 id);

 private:
  friend class ScNodeStore;
  RWWString m_label;
  RWWString m_desc;
  CollectableWString m_keyname;
  CollectableInt64 m_eventid;
};

// A property definition of a resource type or a property of a group: a key name and its values
// (CollectableWString objects that the property owns).
class ScProperties : public RWCollectable {
 public:
  // An empty key name, an empty value list of the default capacity and an empty description.
  SC_ACCESSOR ScProperties();
  // A copy with copies of every value.
  SYSCONFIG_API ScProperties(const ScProperties& other);
  // Replaces everything by copies of `other`'s key name, values and description.
  SYSCONFIG_API ScProperties& operator=(const ScProperties& other);
  // Destroys the values.
  ~ScProperties() override { m_values.clearAndDestroy(); }

  // A copy of the key name; replacing it.
  SC_ACCESSOR CollectableWString GetKeyname();
  SC_ACCESSOR void SetKeyname(CollectableWString keyname);
  // The list of values: CollectableWString objects owned by the property.
  SC_ACCESSOR const RWOrdered& GetValues() const;
  // Replaces the values by copies of the texts in `values`, which must hold CollectableWString
  // objects; the caller keeps the objects of `values`.
  SC_ACCESSOR void SetValues(RWOrdered values);
  // A copy of the description; replacing it.
  SC_ACCESSOR RWWString GetDescription();
  SC_ACCESSOR void SetDescription(RWWString description);

  // Appends one value, a copy of `value` (null adds an empty text). Returns SC_OK.
  SYSCONFIG_API ScStatus AddValue(const wchar_t* value);

 private:
  friend class ScNodeStore;
  CollectableWString m_keyname;
  RWOrdered m_values;
  RWWString m_description;
};

// A software package of a plug-in: the component library that serves it and its tag.
class ScSWPackage : public RWCollectable {
 public:
  SYSCONFIG_API ScSWPackage();
  ~ScSWPackage() override {}
  // The file name (or path) of the component library.
  SYSCONFIG_API RWWString GetLibFileName();
  // The tag that selects the component inside that library.
  SYSCONFIG_API RWWString GetTag();

 private:
  friend class ScNodeStore;
  RWWString m_libFileName;
  RWWString m_tag;
};

// The subsystem a plug-in runs in, and its type.
class ScSubsystems : public RWCollectable {
 public:
  SYSCONFIG_API ScSubsystems();
  ~ScSubsystems() override {}
  SYSCONFIG_API RWWString GetName();

 private:
  friend class ScNodeStore;
  RWWString m_name;
};

class ScSSTypes : public RWCollectable {
 public:
  SYSCONFIG_API ScSSTypes();
  ~ScSSTypes() override {}
  SYSCONFIG_API RWWString GetName();

 private:
  friend class ScNodeStore;
  RWWString m_name;
};

// ---------------------------------------------------------------------------------------------
// Resources and resource types.

// One resource of a plug-in or core. Its two trace tables and trace pointers are never filled
// by the node store; the resource does not own what a caller puts there.
class ScResources : public RWCollectable {
 public:
  SYSCONFIG_API ScResources();
  SC_ACCESSOR ScResources(const ScResources& other);
  SC_ACCESSOR ScResources& operator=(const ScResources& other);
  ~ScResources() override {}

  // Each Get answers its field (a copy, or for a table a reference to the resource's own);
  // each Set replaces it.
  SC_ACCESSOR RWWString GetLabel();
  SC_ACCESSOR void SetLabel(RWWString label);
  SC_ACCESSOR CollectableWString GetKeyname();
  SC_ACCESSOR void SetKeyname(CollectableWString keyname);
  SC_ACCESSOR unsigned int GetDisabled() const;
  SC_ACCESSOR void SetDisabled(unsigned int disabled);
  SC_ACCESSOR unsigned int GetDowned() const;
  SC_ACCESSOR void SetDowned(unsigned int downed);
  SC_ACCESSOR RWWString GetDownedReason();
  SC_ACCESSOR void SetDownedReason(RWWString reason);
  SC_ACCESSOR RWWString GetLogFileName();
  SC_ACCESSOR void SetLogFileName(RWWString name);
  SC_ACCESSOR RWWString GetResExecStyle();
  SC_ACCESSOR void SetResExecStyle(RWWString style);
  SC_ACCESSOR unsigned int GetResNum() const;
  SC_ACCESSOR void SetResNum(unsigned int number);
  SC_ACCESSOR RWWString GetResType();
  SC_ACCESSOR void SetResType(RWWString type);
  SC_ACCESSOR long long GetiResType() const;
  SC_ACCESSOR void SetiResType(long long type);
  SC_ACCESSOR Boolean GetDefault();
  SC_ACCESSOR void SetDefault(Boolean isDefault);
  SC_ACCESSOR const RWHashDictionary& GetTrace() const;
  SC_ACCESSOR void SetTrace(RWHashDictionary trace);
  SC_ACCESSOR const RWHashDictionary& GetTraceOutputFlags() const;
  SC_ACCESSOR void SetTraceOutputFlags(RWHashDictionary flags);
  SC_ACCESSOR ScResTrace* GetcurrentTrace() const;
  SC_ACCESSOR void SetcurrentTrace(ScResTrace* trace);
  SC_ACCESSOR ScResTraceOutputFlags* GetcurrentTraceOutputFlags() const;
  SC_ACCESSOR void SetcurrentTraceOutputFlags(ScResTraceOutputFlags* flags);
  // Disabled(0) and Downed(0, " ").
  SC_ACCESSOR void Enabled();
  SC_ACCESSOR void Upped();

  // Sets the disabled flag of this resource object. Returns SC_OK.
  SYSCONFIG_API ScStatus Disabled(unsigned int disabled);
  // Sets the downed flag and its reason (null keeps an empty reason). Returns SC_OK.
  SYSCONFIG_API ScStatus Downed(unsigned int downed, const wchar_t* reason);

 private:
  friend class ScNodeStore;
  RWWString m_label;
  CollectableWString m_keyname;
  unsigned int m_disabled;
  unsigned int m_downed;
  RWWString m_downedReason;
  RWWString m_logFileName;
  RWWString m_resExecStyle;
  unsigned int m_resNum;
  RWWString m_resType;
  long long m_iResType;
  Boolean m_default;
  RWHashDictionary m_trace;
  RWHashDictionary m_traceOutputFlags;
  ScResTrace* m_currentTrace;
  ScResTraceOutputFlags* m_currentTraceOutputFlags;
};

// A resource type: which attributes, events and properties its resources carry. The objects its
// lists point to are never destroyed by the type: those read from the node store live as long
// as the type or any copy of it; those a caller sets stay the caller's.
class ScResourceTypes : public RWCollectable {
 public:
  SYSCONFIG_API ScResourceTypes();
  // Member-wise: the copy shares the described objects (and keeps them alive).
  SC_ACCESSOR ScResourceTypes(const ScResourceTypes& other);
  SC_ACCESSOR ScResourceTypes& operator=(const ScResourceTypes& other);
  ~ScResourceTypes() override {}

  // Each Get answers its field (a copy, or for a list or table a reference to the type's own);
  // each Set replaces it.
  SC_ACCESSOR CollectableWString GetKeyname();
  SC_ACCESSOR void SetKeyname(CollectableWString keyname);
  SC_ACCESSOR long long GetRestypeid() const;
  SC_ACCESSOR void SetRestypeid(long long id);
  SC_ACCESSOR RWWString GetLogAlertCategory();
  SC_ACCESSOR void SetLogAlertCategory(RWWString category);
  // ScAttributes objects.
  SC_ACCESSOR const RWOrdered& GetAttributes() const;
  SC_ACCESSOR void SetAttributes(RWOrdered attributes);
  // ScEvents objects.
  SC_ACCESSOR const RWOrdered& GetEvents() const;
  SC_ACCESSOR void SetEvents(RWOrdered events);
  // CollectableInt64 objects.
  SC_ACCESSOR const RWOrdered& GetAttributeIds() const;
  SC_ACCESSOR void SetAttributeIds(RWOrdered ids);
  SC_ACCESSOR const RWOrdered& GetEventIds() const;
  SC_ACCESSOR void SetEventIds(RWOrdered ids);
  // CollectableWString key name -> ScProperties.
  SC_ACCESSOR const RWHashDictionary& GetProperties() const;
  SC_ACCESSOR void SetProperties(RWHashDictionary properties);

  // Append to `list` a new copy of each attribute (ScAttributes), event (ScEvents) or property
  // definition (ScProperties) of the type, in the type's order. The copies are the caller's, to
  // be destroyed with clearAndDestroy. Return SC_OK.
  SYSCONFIG_API ScStatus GetAttributeInType(RWOrdered& list);
  SYSCONFIG_API ScStatus GetEventsInType(RWOrdered& list);
  SYSCONFIG_API ScStatus GetPropertiesInType(RWOrdered& list);

 private:
  friend class ScNodeStore;
  CollectableWString m_keyname;
  long long m_restypeid;
  RWWString m_logAlertCategory;
  RWOrdered m_attributes;
  RWOrdered m_events;
  RWOrdered m_attributeIds;
  RWOrdered m_eventIds;
  RWHashDictionary m_properties;
  RWOrdered m_propertyOrder;  // the ScProperties of m_properties in the type's order
  std::shared_ptr<const ScTypeDescription> m_description;
};

// ---------------------------------------------------------------------------------------------
// Plug-ins and cores.

// A plug-in or core: names, labels, software packages, attributes, events, resource types and
// resources. Objects owned by a system stay the system's; a plug-in loaded on its own by name
// is the caller's. Copies are member-wise and independent of their source.
class ScPlugin : public RWCollectable {
 public:
  // An empty, unloaded description of a plug-in (isCore 0) or a core (isCore non-zero).
  SYSCONFIG_API explicit ScPlugin(Boolean isCore);
  // ScPlugin(false).
  SC_ACCESSOR ScPlugin();
  SC_ACCESSOR ScPlugin(const ScPlugin& other);
  SC_ACCESSOR ScPlugin& operator=(const ScPlugin& other);
  ~ScPlugin() override {}

  // Loads the description of the plug-in (or, for a core object, the core) called `name` from
  // the default node of the installation; with anyKind non-zero the name is also looked for
  // among the other kind. Replaces what the object held. Returns SC_OK, SC_ERR_ARG for a null
  // or empty name, SC_ERR_NOT_FOUND when the node has no such entry, or the node file's load
  // status; on failure the object is empty and not loaded.
  SYSCONFIG_API ScStatus Load(const wchar_t* name, int anyKind);
  // 1 while the object holds a description (after a successful Load, or when the system gave
  // it out), 0 otherwise.
  SYSCONFIG_API int isLoaded();
  // Empties the object; isLoaded answers 0 afterwards.
  SYSCONFIG_API void Unload();
  // The registry key of the plug-in's own settings, as the node store names it (may be empty).
  SYSCONFIG_API RWWString GetPluginPath();
  // Append new copies of the plug-in's attributes (ScAttributes), resources (ScResources),
  // resource types (ScResourceTypes) or software packages (ScSWPackage), in the store's order.
  // The copies are the caller's, to be destroyed with clearAndDestroy. Return SC_OK.
  SYSCONFIG_API ScStatus GetAttributes(RWOrdered& list);
  SYSCONFIG_API ScStatus GetResources(RWOrdered& list);
  SYSCONFIG_API ScStatus GetResourceTypes(RWOrdered& list);
  SYSCONFIG_API ScStatus GetSWPackages(RWOrdered& list);
  // Set the disabled flag, or the downed flag with its reason (null: empty), of every resource
  // of the plug-in, in this object only. Return SC_OK.
  SYSCONFIG_API ScStatus SetRDisabled(unsigned int disabled);
  SYSCONFIG_API ScStatus SetRDowned(unsigned int downed, const wchar_t* reason);
  // Enables (non-zero) or disables (0) the plug-in's subsystem in this object. Returns SC_OK,
  // or SC_ERR_NOT_FOUND when the object holds no description.
  SYSCONFIG_API ScStatus SetSSEnable(int enable);
  // 1 when the plug-in's subsystem is enabled, 0 otherwise.
  SYSCONFIG_API int IsSSEnabled();

  // The characters of the name string itself; valid while the object and its name live on.
  SC_ACCESSOR const wchar_t* GetPluginName();
  SC_ACCESSOR RWWString GetLabel();
  SC_ACCESSOR unsigned int GetDetailExp();
  SC_ACCESSOR RWWString GetDetailDSN();
  SC_ACCESSOR RWWString GetDomainIdAsStr();
  SC_ACCESSOR ScSubsystems* GetCurrentSS();
  SC_ACCESSOR ScSSTypes* GetCurrentSST();
  SC_ACCESSOR ScSWPackage* GetCurrentSWP();
  SC_ACCESSOR int GetNumOfAttributes();
  SC_ACCESSOR int GetNumOfEvents();
  SC_ACCESSOR int GetNumOfLibraryClass();
  // SetRDisabled(0), status dropped.
  SC_ACCESSOR void SetREnabled();
  // SetRDowned(0, " "), status dropped.
  SC_ACCESSOR void SetRUpped();
  // SetSSEnable(0), status returned.
  SC_ACCESSOR ScStatus SetSSDisable();

 private:
  friend class ScNodeStore;
  friend class ScSystem;
  RWWString m_name;
  RWWString m_label;
  unsigned int m_detailExp;
  RWWString m_detailDSN;
  RWWString m_domainId;
  ScSubsystems* m_currentSS;
  ScSSTypes* m_currentSST;
  ScSWPackage* m_currentSWP;
  RWHashDictionary m_attributes;      // CollectableInt64 id -> ScAttributes
  RWHashDictionary m_events;          // CollectableInt64 id -> ScEvents
  RWHashDictionary m_libraryClasses;  // CollectableWString class name -> CollectableWString
  Boolean m_isCore;
  int m_loaded;
  int m_ssEnabled;
  RWWString m_pluginPath;
  std::vector<ScResources> m_resources;
  std::vector<ScResourceTypes> m_types;
  std::shared_ptr<const ScPluginDescription> m_description;  // owns what the pointers show
};

// ---------------------------------------------------------------------------------------------
// Schedule sets, schedules, views and day maps (all values: Set and Add operations copy).

// One day of 288 five-minute slots; slot i covers the minutes 5i to 5i + 5.
class ScDayMap {
 public:
  // All slots clear.
  SYSCONFIG_API ScDayMap();
  // 1 when slot `slot` is set, 0 when clear or outside 0..287.
  SYSCONFIG_API int iGet(int slot) const;
  // Sets slot `slot` (value non-zero) or clears it; a slot outside 0..287 is ignored.
  SYSCONFIG_API void Set(int slot, int value);
  // Sets (non-zero) or clears every slot.
  SYSCONFIG_API void SetAll(int value);
  // All slots at once, one call for the whole map: word w holds the slots 32w to 32w + 31, slot
  // 32w + k in bit k. GetWords writes the SC_DAYMAP_WORDS words to `words`; SetWords replaces
  // every slot by those of `words` (null clears them).
  SYSCONFIG_API void GetWords(unsigned long* words) const;
  SYSCONFIG_API void SetWords(const unsigned long* words);

 private:
  friend class ScNodeStore;
  // One bit per slot: a yearly view of 372 maps holds 13 KB.
  unsigned long m_words[SC_DAYMAP_WORDS];
};

struct ScSharedDayMaps;

// A view: its type (1 daily, 2 weekly, 3 to 6 yearly) and its consecutive day maps.
class ScView {
 public:
  // Type 0, no day maps.
  SYSCONFIG_API ScView();
  SYSCONFIG_API int GetViewType();
  SYSCONFIG_API void SetViewType(int type);
  // The first of GetTotalDayMap() consecutive day maps, or null when there are none; valid
  // until the view changes.
  SYSCONFIG_API ScDayMap* GetDayMap();
  // Replaces the day maps by copies of maps[0..count-1]; null or a count below 1 leaves none.
  SYSCONFIG_API void SetDayMap(const ScDayMap* maps, int count);
  SYSCONFIG_API int GetTotalDayMap();

 private:
  friend class ScNodeStore;
  // The number of day maps, and map `index` (below it), however the maps are held.
  size_t MapCount() const;
  const ScDayMap& MapAt(size_t index) const;
  // The maps as held: HeldCount() distinct ones while shared (else every map), and the place
  // among them of map `index`, so that work done once per held map serves all its equals.
  size_t HeldCount() const;
  const ScDayMap& HeldAt(size_t place) const;
  size_t HeldPlaceOf(size_t index) const;
  // True when the views hold the same maps, in order.
  bool SameMaps(const ScView& other) const;
  // Holds the maps as each distinct map once and, per map, which one it is, when that takes
  // less memory: most dates of a yearly view are alike. GetDayMap and SetDayMap hold them one
  // by one again.
  void ShareEqualMaps();
  void HoldMapsOneByOne();

  int m_type;
  std::vector<ScDayMap> m_maps;  // the maps one by one; empty while they are shared
  // While shared: each distinct map once and, per map, which one it is. Never changed once
  // made, so copies of the view share it too.
  std::shared_ptr<const ScSharedDayMaps> m_shared;
};

// A schedule: a name and a view.
class ScSchedule : public RWCollectable {
 public:
  // An empty name and an empty view.
  SYSCONFIG_API ScSchedule();
  ScSchedule(const ScSchedule&) = default;
  ScSchedule& operator=(const ScSchedule&) = default;
  // Take over the view's day maps without copying them.
  ScSchedule(ScSchedule&&) noexcept = default;
  ScSchedule& operator=(ScSchedule&&) noexcept = default;
  ~ScSchedule() override {}
  // A copy of the name; replacing it (null: empty).
  SYSCONFIG_API RWWString GetSchName();
  SYSCONFIG_API void SetSchName(const wchar_t* name);
  // The schedule's own view, never null.
  SYSCONFIG_API ScView* GetView();
  // Replaces the view by a copy of *view (null: an empty view).
  SYSCONFIG_API void SetView(const ScView* view);

 private:
  friend class ScNodeStore;
  RWWString m_name;
  ScView m_view;
};

// A schedule set of a group on one node: its name, its included schedules and the names of the
// resources it applies to.
class ScScheduleSet : public RWCollectable {
 public:
  // A set with the name `name` (null: empty).
  SYSCONFIG_API explicit ScScheduleSet(const wchar_t* name);
  // ScScheduleSet(null).
  SC_ACCESSOR ScScheduleSet();
  ScScheduleSet(const ScScheduleSet&) = default;
  ScScheduleSet& operator=(const ScScheduleSet&) = default;
  // Take over the schedules without copying a day map.
  ScScheduleSet(ScScheduleSet&&) noexcept = default;
  ScScheduleSet& operator=(ScScheduleSet&&) noexcept = default;
  ~ScScheduleSet() override {}

  // A copy of the name; replacing it (null: empty).
  SYSCONFIG_API RWWString GetSetName();
  SYSCONFIG_API void SetSetName(const wchar_t* name);
  // The number of included schedules.
  SYSCONFIG_API int TotalIncSch();
  // The first included schedule (the set's own), or null when there is none.
  SYSCONFIG_API ScSchedule* GetFirstIncSch();
  // Appends a copy of *schedule. Returns SC_OK, or SC_ERR_ARG for null.
  SYSCONFIG_API ScStatus AddIncSch(const ScSchedule* schedule);
  // The number of resource names.
  SYSCONFIG_API int TotalResNameInSet();
  // The first resource name and the following ones, one per call; an empty string after the
  // last.
  SYSCONFIG_API RWWString GetFirstResName();
  SYSCONFIG_API RWWString GetNextResName();
  // Appends a resource name (null: empty). Returns SC_OK.
  SYSCONFIG_API ScStatus AddResNameInSet(const wchar_t* name);

 private:
  friend class ScNodeStore;
  // The resource names, to read; and to change, once this set has a list no copy shares.
  const std::vector<RWWString>& ResNames() const;
  std::vector<RWWString>& OwnResNames();

  RWWString m_name;
  std::vector<ScSchedule> m_schedules;
  // Shared by the copies of the set until one of them adds a name: a save copies each of its
  // sets several times, each with the same names. Null while there are none.
  std::shared_ptr<std::vector<RWWString>> m_resNames;
  size_t m_resCursor;
};

// The schedule sets of one group on the node.
class ScGroupSchSetList : public RWCollectable {
 public:
  // No group, no sets, not dirty.
  SYSCONFIG_API ScGroupSchSetList();
  ScGroupSchSetList(const ScGroupSchSetList&) = default;
  ScGroupSchSetList& operator=(const ScGroupSchSetList&) = default;
  // Take over the sets of `other`, without copying a day map.
  ScGroupSchSetList(ScGroupSchSetList&& other) noexcept
      : RWCollectable(other), m_group(std::move(other.m_group)), m_dirty(other.m_dirty) {
    m_sets.swap(other.m_sets);
  }
  ScGroupSchSetList& operator=(ScGroupSchSetList&&) noexcept = default;
  ~ScGroupSchSetList() override {}

  // Names the group the sets belong to (null: empty); marks the list dirty.
  SYSCONFIG_API void SetBelongGroup(const wchar_t* groupName);
  // A copy of the group's name.
  SYSCONFIG_API RWWString GetBelongGroup();
  // Appends a copy of *set and marks the list dirty. Returns SC_OK, or SC_ERR_ARG for null.
  SYSCONFIG_API ScStatus AddSchSet(const ScScheduleSet* set);
  // Appends to `list` the list's own sets (ScScheduleSet), in order. They stay the list's:
  // valid until the list is changed or destroyed, and not to be destroyed by the caller.
  SYSCONFIG_API ScStatus GetAllSchSets(RWOrdered& list);

  // 1 once the list was changed, until ClearDirty sets it back to 0.
  SC_ACCESSOR int GetDirtyFlag();
  SC_ACCESSOR void ClearDirty();

 private:
  friend class ScNodeStore;
  friend class ScSystem;
  RWWString m_group;
  std::vector<ScScheduleSet> m_sets;
  int m_dirty;
};

// ---------------------------------------------------------------------------------------------
// Resource groups.

// A resource group: name, description, type, and its attributes and events (identifiers,
// handed in and out as CollectableInt64) and properties (ScProperties), which the group owns.
class ScGroup : public RWCollectable {
 public:
  // A group named `name` with the description `desc` (null: empty) and the type `type`.
  SYSCONFIG_API ScGroup(const wchar_t* name, const wchar_t* desc, unsigned int type);
  // ScGroup(null, null, 0).
  SC_ACCESSOR ScGroup();
  // Deep: copies of every attribute, event and property.
  SYSCONFIG_API ScGroup(const ScGroup& other);
  SYSCONFIG_API ScGroup& operator=(const ScGroup& other);
  // Take over what `other` holds; `other` is left fit only to be destroyed or assigned to.
  SYSCONFIG_API ScGroup(ScGroup&& other) noexcept;
  SYSCONFIG_API ScGroup& operator=(ScGroup&& other) noexcept;
  // Destroys the attributes, events and properties.
  SYSCONFIG_API ~ScGroup() override;

  // Copies of the name and the description.
  SYSCONFIG_API RWWString GetGroupName();
  SYSCONFIG_API RWWString GetDesc();
  // Replace the name or the description (null: empty) and mark the group dirty.
  SYSCONFIG_API void SetName(const wchar_t* name);
  SYSCONFIG_API void SetDesc(const wchar_t* desc);

  // Append to `list` new copies of the group's attributes or events (CollectableInt64) or
  // properties (ScProperties); the copies are the caller's. Return SC_OK.
  SYSCONFIG_API ScStatus GetAttributes(RWOrdered& list);
  SYSCONFIG_API ScStatus GetEvents(RWOrdered& list);
  SYSCONFIG_API ScStatus GetProperties(RWOrdered& list);
  // Take over every object of `list` in place of the group's current ones (which are destroyed)
  // and empty `list`; the objects must be CollectableInt64 (attributes, events) or ScProperties.
  // Mark the group dirty. Return SC_OK.
  SYSCONFIG_API ScStatus SetAttributes(RWOrdered& list);
  SYSCONFIG_API ScStatus SetEvents(RWOrdered& list);
  SYSCONFIG_API ScStatus SetProperties(RWOrdered& list);
  // Destroy the group's entries equal to one in `list` (same identifier, or same property key
  // name); the objects of `list` stay the caller's. Mark the group dirty. Return SC_OK.
  SYSCONFIG_API ScStatus RemoveAttributes(const RWOrdered& list);
  SYSCONFIG_API ScStatus RemoveEvents(const RWOrdered& list);
  SYSCONFIG_API ScStatus RemoveProperties(const RWOrdered& list);

  // The group type; storing it (which marks nothing dirty).
  SC_ACCESSOR unsigned int GetGroupType() const;
  SC_ACCESSOR void SetGroupType(int type);
  // 1 once the group was changed through a Set, Remove or rename, until ClearDirty sets it
  // back to 0.
  SC_ACCESSOR int GetDirtyFlag() const;
  SC_ACCESSOR void ClearDirty();

 private:
  friend class ScNodeStore;
  friend class ScSystem;
  RWWString m_name;
  RWWString m_desc;
  unsigned int m_groupType;
  int m_dirty;
  // The identifiers as values: a CollectableInt64 object is made only for a caller's list.
  std::vector<long long> m_attributes;
  std::vector<long long> m_events;
  RWOrdered m_properties;
};

// ---------------------------------------------------------------------------------------------
// The node-level objects.

// The base of the node-level objects. Its four save and restore operations do nothing here.
class ScBase : public RWCollectable {
 public:
  SC_ACCESSOR ScBase();
  SC_ACCESSOR ScBase(const ScBase& other);
  SC_ACCESSOR ScBase& operator=(const ScBase& other);
  SC_ACCESSOR ~ScBase() override;

  // Slot order after the collectable's: file, configuration, file, configuration. Inline, so
  // that every module that builds a node-level object has the table of this base.
  SC_INLINE_ACCESSOR virtual void SaveToFile() {}
  SC_INLINE_ACCESSOR virtual void SaveToConfig(...) {}
  SC_INLINE_ACCESSOR virtual void RestoreFromFile() {}
  SC_INLINE_ACCESSOR virtual void RestoreFromConfig(...) {}
};

// The groups of a node, by node name.
class ScGroupList : public ScBase {
 public:
  // A list for the node `nodeName` (null: empty).
  SYSCONFIG_API explicit ScGroupList(const wchar_t* nodeName);
  // ScGroupList(null).
  SC_ACCESSOR ScGroupList();
  SC_ACCESSOR ScGroupList(const ScGroupList& other);
  SC_ACCESSOR ScGroupList& operator=(const ScGroupList& other);
  ~ScGroupList() override {}
  // A copy of the node name.
  SYSCONFIG_API RWWString GetNodeName();

 private:
  RWWString m_nodeName;
};

// The schedule sets of a node, by node name.
class ScNodeSchSetList : public ScBase {
 public:
  // A list for the node `nodeName` (null: empty).
  SYSCONFIG_API explicit ScNodeSchSetList(const wchar_t* nodeName);
  // ScNodeSchSetList(null).
  SC_ACCESSOR ScNodeSchSetList();
  SC_ACCESSOR ScNodeSchSetList(const ScNodeSchSetList& other);
  SC_ACCESSOR ScNodeSchSetList& operator=(const ScNodeSchSetList& other);
  ~ScNodeSchSetList() override {}
  // A copy of the node name.
  SYSCONFIG_API RWWString GetNodeName();

 private:
  RWWString m_nodeName;
};

struct ScCommitState;  // the stand-in's own, defined beside its sources

// The part of a system that only the library behind it reads: what its group commits keep from
// one to the next and the changes recorded for the next. Copies are deep, so that a copy of a
// system commits on its own exactly as the system would.
class ScCommitCache {
 public:
  // Nothing known of the group file, no change recorded.
  SYSCONFIG_API ScCommitCache();
  SYSCONFIG_API ScCommitCache(const ScCommitCache& other);
  SYSCONFIG_API ScCommitCache& operator=(const ScCommitCache& other);
  SYSCONFIG_API ~ScCommitCache();

 private:
  friend class ScNodeStore;
  friend class ScSystem;
  ScCommitState* m_state;  // never null
};

// The configuration of one node: its plug-ins and cores (with their resources and resource
// types), its groups with their schedule sets, and its settings. Group changes are recorded and
// committed together by UpdateGroups.
//
// The level arguments (plug-ins, cores, groups) read a part unless they are 0; -1 in Load means
// "the level given to the constructor". A null or empty node name means the node the system
// already addresses, and when that is empty too, the installation's default node. A null store
// folder means the installation's network path.
class ScSystem : public ScBase {
 public:
  // Levels of the three parts, the newest store format version the caller accepts (files of a
  // later version are refused), the node to address and the store folder.
  SYSCONFIG_API ScSystem(int pluginLevel, int coreLevel, int groupLevel, int formatVersion,
                         const wchar_t* nodeName, const wchar_t* storeFolder);
  // ScSystem(-1, -1, -1, 1, null, null).
  SC_ACCESSOR ScSystem();
  SC_ACCESSOR ScSystem(const ScSystem& other);
  SC_ACCESSOR ScSystem& operator=(const ScSystem& other);
  ~ScSystem() override {}

  // Reads the node: "<node>.res" for plug-ins and cores, "<node>.grp" for groups, and, when
  // settingsLevel is non-zero, "<node>.set" if it exists. Whatever the system held is replaced;
  // recorded group changes stay. A file that is missing, not well-formed, of wrong content, of
  // a newer format or too big for the memory the process has left (SC_ERR_MEMORY, judged from
  // its size before it is read) contributes nothing. Returns SC_OK, or the status of the first file that
  // failed (.res, then .grp, then .set). Until the next Load, a system whose ".res" or ".set"
  // failed refuses to commit (see UpdateGroups); a missing ".grp" counts as no groups.
  SYSCONFIG_API ScStatus Load(int pluginLevel, int coreLevel, int groupLevel, int settingsLevel,
                              const wchar_t* nodeName, const wchar_t* storeFolder);
  // Reads the groups (and, with setLevel non-zero, their schedule sets) of the node again from
  // "<node>.grp". Returns SC_OK or the file's failure status; on failure there are no groups.
  SYSCONFIG_API ScStatus LoadGroups(int groupLevel, int setLevel, const wchar_t* nodeName,
                                    const wchar_t* storeFolder);
  // Addresses another node (null: empty, the default node); nothing is read.
  SYSCONFIG_API void SetNodeName(const wchar_t* nodeName);
  // The node the system addresses: the name given, or the default node's name.
  SYSCONFIG_API RWWString GetNodeName();

  // How many plug-ins, cores and groups the system holds.
  SYSCONFIG_API int NumOfPlugins();
  SYSCONFIG_API int NumOfCores();
  SYSCONFIG_API int NumOfGroups();
  // Cursors over the system's own objects: each First starts again, each Next answers the
  // following object, and both answer null after the last. Resource types and resource items
  // are those of every plug-in, then every core.
  SYSCONFIG_API ScPlugin* GetFirstPlugin();
  SYSCONFIG_API ScPlugin* GetNextPlugin();
  SYSCONFIG_API ScPlugin* GetFirstCore();
  SYSCONFIG_API ScPlugin* GetNextCore();
  SYSCONFIG_API ScGroup* GetFirstGroup();
  SYSCONFIG_API ScGroup* GetNextGroup();
  SYSCONFIG_API ScResourceTypes* GetFirstResType();
  SYSCONFIG_API ScResourceTypes* GetNextResType();
  SYSCONFIG_API ScResources* GetFirstResItem();
  SYSCONFIG_API ScResources* GetNextResItem();
  // Appends a new copy (ScResources) of every resource of the node's plug-ins and cores; the
  // copies are the caller's, to be destroyed with clearAndDestroy. Returns SC_OK.
  SYSCONFIG_API ScStatus GetNodeAllResources(RWOrdered& list);
  // Adds copies of the loaded schedule sets of the group `groupName` to `sets` and names the
  // group in it. Returns SC_OK, SC_ERR_ARG for a null name, or SC_ERR_NOT_FOUND when no loaded
  // group has that name (then `sets` is unchanged).
  SYSCONFIG_API ScStatus GetGroupSet(const wchar_t* groupName, ScGroupSchSetList& sets);
  // The text of the node setting `name` from "<node>.set" (loaded with a settingsLevel). Returns
  // SC_OK, or SC_ERR_NOT_FOUND with `value` untouched.
  SYSCONFIG_API ScStatus GetNodeSetting(const wchar_t* name, RWWString& value);
  // How many node settings the last Load read from "<node>.set", and setting `index` of them
  // (from 0, in the file's order): its name and text. GetNodeSettingAt returns SC_OK, or
  // SC_ERR_NOT_FOUND for an index out of range, with `name` and `value` untouched.
  SYSCONFIG_API int NumOfSettings();
  SYSCONFIG_API ScStatus GetNodeSettingAt(int index, RWWString& name, RWWString& value);

  // Record a group change for the next UpdateGroups(1). Nothing is written yet.
  // DeleteGroup: the groups named `groupName` go. Returns SC_OK, or SC_ERR_ARG for null.
  SYSCONFIG_API ScStatus DeleteGroup(const wchar_t* groupName);
  // Takes `group` over (it is destroyed here, also on failure) and stores it with copies of the
  // sets of `sets` (null: no sets). The name must be free at that point of the changes, also
  // ignoring case: to replace a stored group, delete it first; a name still held, or one that
  // equals a held name but for case (unless a delete of this commit removed a group of exactly
  // that name), makes the whole commit fail with SC_ERR_EXISTS. Returns SC_OK, or SC_ERR_ARG for a null group, an empty name or an unusable
  // set.
  SYSCONFIG_API ScStatus AddGroupAndSet(ScGroup* group, ScGroupSchSetList* sets);
  // The sets of the group `groupName` on this node become copies of those in `sets`; a group
  // that is not stored at commit time is left alone. Returns SC_OK, or SC_ERR_ARG for a null
  // name or an unusable set (a view type outside 0..6, a yearly view without 372 day maps).
  SYSCONFIG_API ScStatus ReplaceGroupSet(const wchar_t* groupName, ScGroupSchSetList& sets);
  // commit non-zero: under the node's lock, reads the current "<node>.grp" afresh (a missing
  // file counts as empty), applies the recorded changes in order and replaces the file
  // atomically; groups loaded before are then those of the new file. commit 0 drops the
  // changes. The changes are forgotten either way. Returns SC_OK, or with the file left exactly
  // as it was and no temporary file behind: SC_ERR_LOCKED (another writer kept the lock for two
  // seconds), SC_ERR_EXISTS (an added group's name was held, see AddGroupAndSet), SC_ERR_PARSE,
  // SC_ERR_FORMAT, SC_ERR_VERSION or SC_ERR_IO for the ".grp" file (SC_ERR_IO also when readers
  // kept it open for two seconds, so that it could not be replaced), or the status of the last
  // Load's ".res" or ".set" failure (changes made from a partial load are never stored).
  SYSCONFIG_API ScStatus UpdateGroups(int commit);
  // What this system's last UpdateGroups answered; SC_OK before the first.
  SYSCONFIG_API ScStatus GetLastCommitStatus();

  // 1 when the last load read the plug-ins, the cores or the groups, else 0.
  SC_ACCESSOR int IsPluginLoad();
  SC_ACCESSOR int IsCoreLoad();
  SC_ACCESSOR int IsGroupLoad();

 private:
  friend class ScNodeStore;

  int m_pluginLevel;
  int m_coreLevel;
  int m_groupLevel;
  int m_formatVersion;
  int m_pluginLoad;  // 1 once the plug-ins were read
  int m_coreLoad;
  int m_groupLoad;
  std::wstring m_nodeName;
  std::wstring m_storeFolder;
  std::vector<ScPlugin> m_plugins;
  std::vector<ScPlugin> m_cores;
  std::vector<ScGroup> m_groups;
  std::vector<ScGroupSchSetList> m_groupSets;  // parallel to m_groups
  std::vector<std::pair<std::wstring, std::wstring>> m_settings;
  ScCommitCache m_commit;
  size_t m_pluginCursor;
  size_t m_coreCursor;
  size_t m_groupCursor;
  size_t m_typeOwner, m_typeIndex;  // resource-type cursor: owner (plug-ins, then cores), index
  size_t m_itemOwner, m_itemIndex;  // resource-item cursor
  ScStatus m_loadFailure;           // the last Load's ".res" or ".set" failure: bars commits
  ScStatus m_lastCommit;            // what UpdateGroups last answered
};

// What the last UpdateGroups of any system answered on the calling thread; SC_OK before the
// first. It tells a caller whether a save reached the store when the system that made it is
// not the caller's (MyResGroup::WriteOut with a null system makes and destroys its own).
SYSCONFIG_API ScStatus ScLastCommitStatus();
