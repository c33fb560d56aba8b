// The multi-job edit: how many jobs the model holds and which are selected.
#pragma once

#include <vector>

class ZQControlInfo;

class ZQMultiJobInfo {
 public:
  explicit ZQMultiJobInfo(ZQControlInfo* owner) : m_pOwner(owner) {}
  virtual ~ZQMultiJobInfo() = default;

  std::vector<int> m_vecSelectedJobs;

  int GetJobCount() const { return m_iJobCount; }
  void CountAddedJob() { ++m_iJobCount; }
  const ZQControlInfo* GetOwner() const { return m_pOwner; }
  ZQControlInfo* GetOwner() { return m_pOwner; }

 private:
  ZQControlInfo* m_pOwner;
  int m_iJobCount = 0;
};
