// The settings session's user-interface manager: the host kind derived from
// the host's mode and the session's main window.
#pragma once

#include <cstdint>

#include "framework/String.h"
#include "quillset/session/QVHostKind.h"

class QVSessionFrame;

class QVUIManager {
 public:
  // The mode is read once; null reads as mode 0.
  explicit QVUIManager(const int* hostMode);
  QVUIManager(const QVUIManager&) = delete;
  QVUIManager& operator=(const QVUIManager&) = delete;

  int32_t GetHostKind() const { return m_iHostKind; }
  bool IsSecondView() const { return m_bSecondView; }
  // The kind's name, "_" and the name.
  String GetNamePrefix(const String& name) const;

  // The main window, not owned; none before the window exists.
  QVSessionFrame* GetMainUI() const { return m_pMainUI; }
  void SetMainUI(QVSessionFrame* frame) { m_pMainUI = frame; }

 private:
  int32_t m_iHostKind = kHostOther;
  bool m_bSecondView = false;
  QVSessionFrame* m_pMainUI = nullptr;
};
