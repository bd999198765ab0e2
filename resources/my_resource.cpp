// MyResource: construction and member-wise copying.
#include "resources/my_resource.h"

namespace {

// Empties `target`, then appends a copy of every entry of `source`, in order.
void CopyKeys(CList<CString, CString&>& target, CList<CString, CString&>& source) {
  if (&target == &source) return;
  target.RemoveAll();
  for (POSITION pos = source.GetHeadPosition(); pos != nullptr;) {
    target.AddTail(source.GetNext(pos));
  }
}
}  // namespace

MyResource::MyResource()
    : m_attributes(LIST_BLOCK_SIZE), m_events(LIST_BLOCK_SIZE), m_properties(LIST_BLOCK_SIZE) {}

MyResource::MyResource(MyResource& source) : MyResource() { *this = source; }

MyResource& MyResource::operator=(MyResource& source) {
  SetName(source.GetName());
  CopyKeys(m_attributes, source.m_attributes);
  CopyKeys(m_events, source.m_events);
  CopyKeys(m_properties, source.m_properties);
  m_nodeName = source.m_nodeName;
  m_keyName = source.m_keyName;
  return *this;
}

MyResource::~MyResource() = default;
