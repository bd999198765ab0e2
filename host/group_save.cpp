// The editor's save and deletion of one group and the words it finds for one that failed.
#include "host/group_save.h"

#include "common/utf8_text.h"
#include "host/cli.h"
#include "host/console.h"
#include "host/json_output.h"
#include "host/model_load.h"
#include "host/model_print.h"
#include "host/store_failure.h"
#include "iface/sysconfig.h"
#include "schedules/my_res_group.h"

namespace {

// The outcome of storing (`done` "saved") or deleting (`done` "deleted") the group `name`, which
// ended with `status`.
GroupSaveOutcome Outcome(const CString& name, const wchar_t* done, ScStatus status) {
  CString message;
  if (status != SC_OK) {
    message.Format(L"the group \"%s\" was not %s: %s (status %I64d)", Text(name), done,
                   StoreFailure(status), static_cast<long long>(status));
    return {false, message};
  }
  message.Format(L"the group \"%s\" is %s", Text(name), done);
  return {true, message};
}

}  // namespace

GroupSaveOutcome SaveGroupToStore(ScSystem& system, MyResGroup& group) {
  const CString name = group.GetName();
  if (name.IsEmpty()) return {false, L"a group without a name cannot be saved"};
  group.WriteOut(&system, 1);
  return Outcome(name, L"saved", system.GetLastCommitStatus());
}

GroupSaveOutcome DeleteGroupFromStore(ScSystem& system, MyResGroup& group) {
  const CString name = group.GetOrigName();
  if (name.IsEmpty()) return {false, L"a group that was never saved has nothing to delete"};
  return Outcome(name, L"deleted", group.DeleteFromStore(&system));
}

int SaveGroup(ScSystem& system, MyResGroup& group, bool json) {
  const GroupSaveOutcome outcome = SaveGroupToStore(system, group);
  if (!outcome.saved) return Fail(json, kExitFailed, Text(outcome.message), NodeFilePath(L".grp"));
  if (json)
    PrintJson(nlohmann::json{{"saved", zq::ToUtf8(Text(group.GetName()))}});
  else
    Print(L"%s\n", Text(outcome.message));
  return kExitOk;
}
