/*
 * Builds event entries of four kinds and delivers one event to a list of handlers on a thread. The
 * kind decides which half of an entry is filled, and a code of -1 marks the half that got none.
 */
#include "framework/Event.h"

namespace zqn_ap_internal_framework {

void CEvent::AddEntryKind1(int16_t code, const String& name, const String& text) {
  CEventEntry e;
  e.kind = 1;
  e.firstCode = code;
  e.firstName = name;
  e.firstText = text;
  e.secondCode = -1;
  m_entries.push_back(e);
}

void CEvent::AddEntryKind2(int16_t code, const String& name, const String& text) {
  CEventEntry e;
  e.kind = 2;
  e.firstCode = -1;
  e.secondCode = code;
  e.secondName = name;
  e.secondText = text;
  m_entries.push_back(e);
}

// Mixed form: the code goes to the first half, the name and text to the second.
void CEvent::AddEntryKind3(int16_t code, const String& name, const String& text) {
  CEventEntry e;
  e.kind = 3;
  e.firstCode = code;
  e.secondCode = -1;
  e.secondName = name;
  e.secondText = text;
  m_entries.push_back(e);
}

void CEvent::AddEntryKind4(int16_t firstCode, int16_t secondCode) {
  CEventEntry e;
  e.kind = 4;
  e.firstCode = firstCode;
  e.secondCode = secondCode;
  m_entries.push_back(e);
}

void CPublishThread::Run() {
  SetDebuggerThreadName(-1, "CPublishThread");
  try {
    // Checked once, so a later stop request does not interrupt the remaining handlers.
    if (!IsStopRequested()) {
      for (const EventHandlerRef& h : m_handlers)
        if (h && *h) (*h)(m_event);
    }
  } catch (...) {
  }
  SetFinished();
}

}  // namespace zqn_ap_internal_framework
