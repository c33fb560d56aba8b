// The framework's event record and the short-lived thread that hands one event
// to a list of handlers.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/String.h"
#include "framework/WorkingThread.h"

namespace zqn_ap_internal_framework {

struct CEventEntry {
  String firstName;
  String firstText;
  int16_t firstCode = -1;
  String secondName;
  String secondText;
  int16_t secondCode = -1;
  uint8_t kind = 0;  // 1 to 4: which adding operation made the entry
  std::vector<CEventEntry> children;
};

class IEvent {
 public:
  virtual ~IEvent() = default;
  virtual void Noop() = 0;
  virtual bool HasId(int32_t id) const = 0;
  virtual void AddEntryKind1(int16_t code, const String& name, const String& text) = 0;
  virtual void AddEntryKind2(int16_t code, const String& name, const String& text) = 0;
  virtual void AddEntryKind3(int16_t code, const String& name, const String& text) = 0;
  virtual void AddEntryKind4(int16_t firstCode, int16_t secondCode) = 0;
  virtual String GetName() const = 0;
  virtual void SetName(const String& name) = 0;
  virtual String GetText() const = 0;
  virtual void SetText(const String& text) = 0;
  virtual int32_t GetId() const = 0;
  virtual void SetId(int32_t id) = 0;
  virtual void SetValue(int32_t value) = 0;
  virtual int32_t GetValue() const = 0;
};

class CEvent : public IEvent {
 public:
  CEvent() = default;
  CEvent(const CEvent&) = default;
  CEvent& operator=(const CEvent&) = default;
  ~CEvent() override = default;

  void Noop() override {}
  bool HasId(int32_t id) const override { return m_iId == id; }
  void AddEntryKind1(int16_t code, const String& name, const String& text) override;
  void AddEntryKind2(int16_t code, const String& name, const String& text) override;
  void AddEntryKind3(int16_t code, const String& name, const String& text) override;
  void AddEntryKind4(int16_t firstCode, int16_t secondCode) override;
  String GetName() const override { return m_szName; }
  void SetName(const String& name) override {
    if (&name != &m_szName) m_szName = name;
  }
  String GetText() const override { return m_szText; }
  void SetText(const String& text) override {
    if (&text != &m_szText) m_szText = text;
  }
  int32_t GetId() const override { return m_iId; }
  void SetId(int32_t id) override { m_iId = id; }
  void SetValue(int32_t value) override { m_iValue = value; }
  int32_t GetValue() const override { return m_iValue; }

  const std::vector<CEventEntry>& Entries() const { return m_entries; }
  std::vector<CEventEntry>& Entries() { return m_entries; }

 private:
  int32_t m_iId = 0;
  String m_szName;
  String m_szText;
  int32_t m_iValue = 0;
  std::vector<CEventEntry> m_entries;
};

// A subscriber's handler. Publishing threads hold shared references, so a
// subscription that goes away while a delivery runs stays valid until it ends.
typedef std::function<void(const CEvent&)> EventHandler;
typedef std::shared_ptr<const EventHandler> EventHandlerRef;

class CPublishThread : public CWorkingThread<CPublishThread> {
 public:
  CPublishThread(const std::vector<EventHandlerRef>& handlers, const CEvent& event)
      : m_event(event), m_handlers(handlers) {}
  ~CPublishThread() override { StopThread(); }

  // Hands the event to each handler in order, then ends. A handler that throws
  // ends the delivery; finished is set either way.
  void Run();

  const CEvent& Event() const { return m_event; }

 private:
  CEvent m_event;
  std::vector<EventHandlerRef> m_handlers;
};

}  // namespace zqn_ap_internal_framework
