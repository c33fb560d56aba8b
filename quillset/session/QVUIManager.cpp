/*
 * Turns the host's mode into a host kind and prefixes names with it.
 */
#include "quillset/session/QVUIManager.h"

QVUIManager::QVUIManager(const int* hostMode) { m_iHostKind = HostKindOfMode(hostMode ? *hostMode : 0, &m_bSecondView); }

String QVUIManager::GetNamePrefix(const String& name) const { return HostKindName(m_iHostKind) + L"_" + name; }
