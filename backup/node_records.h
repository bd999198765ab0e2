// A node's files in words, item by item, for the comparison of backups: what the system
// configuration reads from ".res", ".grp" and ".set".
#pragma once

#include <vector>

#include "backup/record_diff.h"

class ScSystem;

// The plug-ins and cores of `system` (loaded with its plug-ins and cores), each followed by its
// resource types and resources ("PLUG-IN\KEY").
std::vector<DiffRecord> ResourceRecords(ScSystem& system);

// The groups of `system` (loaded with its groups and sets), read as the editor reads them:
// description, type, attributes, events, properties, and per schedule its kind, resources and
// each day's ranges ("Help desk, weekly, Monday"; a yearly schedule only its dates in service).
std::vector<DiffRecord> GroupRecords(ScSystem& system);

// The node settings of `system` (loaded with its settings).
std::vector<DiffRecord> SettingRecords(ScSystem& system);
