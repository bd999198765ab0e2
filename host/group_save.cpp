// The editor's save and deletion of one group and the words it finds for one that failed.
#include "host/group_save.h"

#include "host/cli.h"
#include "host/console.h"
#include "host/json_output.h"
#include "host/model_load.h"
#include "host/model_print.h"
#include "iface/sysconfig.h"
#include "schedules/my_res_group.h"
#include "siblings/shared/utf8_text.h"

const wchar_t* CommitFailure(ScStatus status) {
  switch (status) {
    case SC_ERR_EXISTS:
      return L"another group is already stored under that name";
    case SC_ERR_LOCKED:
      return L"another program kept the node's store locked; try again";
    case SC_ERR_IO:
      return L"a node file could not be read or replaced (another program may hold it open)";
    case SC_ERR_PARSE:
      return L"a node file is not well-formed JSON";
    case SC_ERR_FORMAT:
      return L"a node file holds something that is not node configuration";
    case SC_ERR_VERSION:
      return L"a node file has a newer format than this editor reads";
    case SC_ERR_NOT_FOUND:
      return L"a node file or the store folder is missing";
    case SC_ERR_ARG:
      return L"the group holds something the store cannot take";
    default:
      return L"the store refused it";
  }
}

GroupSaveOutcome SaveGroupToStore(ScSystem& system, MyResGroup& group) {
  const CString name = group.GetName();
  if (name.IsEmpty()) return {false, L"a group without a name cannot be saved"};
  group.WriteOut(&system, 1);
  const ScStatus status = system.GetLastCommitStatus();
  CString message;
  if (status != SC_OK) {
    message.Format(L"the group \"%s\" was not saved: %s (status %I64d)", Text(name),
                   CommitFailure(status), static_cast<long long>(status));
    return {false, message};
  }
  message.Format(L"the group \"%s\" is saved", Text(name));
  return {true, message};
}

GroupSaveOutcome DeleteGroupFromStore(ScSystem& system, MyResGroup& group) {
  const CString name = group.GetOrigName();
  if (name.IsEmpty()) return {false, L"a group that was never saved has nothing to delete"};
  const ScStatus status = group.DeleteFromStore(&system);
  CString message;
  if (status != SC_OK) {
    message.Format(L"the group \"%s\" was not deleted: %s (status %I64d)", Text(name),
                   CommitFailure(status), static_cast<long long>(status));
    return {false, message};
  }
  message.Format(L"the group \"%s\" is deleted", Text(name));
  return {true, message};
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
