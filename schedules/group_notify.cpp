// Telling the running subsystem manager that a resource group was stored.
#include "schedules/my_res_group.h"

#include "iface/logon_config.h"
#include "iface/supervisor.h"

void MyResGroup::NotifySubman(int change) {
  int type = 0;
  switch (change) {
    case 0:
      type = UpdateConfigMsg::UCT_GROUP_NEW;
      break;
    case 1:
      type = UpdateConfigMsg::UCT_GROUP_CHANGED;
      break;
    case 2:
      type = UpdateConfigMsg::UCT_GROUP_THIRD;
      break;
    default:
      // No update type stands for another change; announcing a guess would mislead the manager.
      return;
  }
  if (!SUIsSystemUp()) return;
  LogonCfg logon;
  UpdateConfigMsg message(type, SV_SUBMAN_NAME, SV_SUBMAN_NAME, nullptr, nullptr, m_origName);
  logon.Send(SV_SUBMAN_NAME, &message, 0);
}
