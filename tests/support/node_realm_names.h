// NodeAndRealmNames: the node and realm names handed to every component call, set for one test
// scope and put back as they were when it ends.
#pragma once

#include "framework/cstring.h"
#include "tree/globals.h"

class NodeAndRealmNames {
 public:
  NodeAndRealmNames(const wchar_t* node, const wchar_t* realm)
      : m_node(gNodeName), m_realm(gRealmName) {
    gNodeName = node;
    gRealmName = realm;
  }
  ~NodeAndRealmNames() {
    gNodeName = m_node;
    gRealmName = m_realm;
  }
  NodeAndRealmNames(const NodeAndRealmNames&) = delete;
  NodeAndRealmNames& operator=(const NodeAndRealmNames&) = delete;

 private:
  CString m_node;
  CString m_realm;
};
