/*
 * Collects changed keys in one pending list and hands it to the listeners as soon as no batch is
 * open, or when a settled batch ends. The stack of sources doubles as the batch depth: Begin
 * pushes, the batch's destructor pops through End. A batch points straight at its sink, so it must
 * end before the sink is destroyed.
 */
#include "quillset/session/ChangeSink.h"

#include <utility>

namespace qvchange {

// The sink owns this table and subscriptions refer to it weakly, so one that outlives the sink
// finds nothing to lock. Ids count up without reuse, which keeps a stale id from hitting a later
// listener.
struct ChangeSink::Subscription::Listeners {
  std::map<int, Listener> byId;
  int next = 0;
};

ChangeSink::Subscription::Subscription(Subscription&& o) noexcept
    : m_listeners(std::move(o.m_listeners)), m_id(o.m_id) {
  o.m_listeners.reset();
  o.m_id = -1;
}

ChangeSink::Subscription& ChangeSink::Subscription::operator=(Subscription&& o) noexcept {
  if (this == &o) return *this;
  // Without this the old listener would stay in the table with nobody left to remove it.
  Reset();
  m_listeners = std::move(o.m_listeners);
  m_id = o.m_id;
  o.m_listeners.reset();
  o.m_id = -1;
  return *this;
}

void ChangeSink::Subscription::Reset() {
  if (auto listeners = m_listeners.lock()) listeners->byId.erase(m_id);
  m_listeners.reset();
  m_id = -1;
}

bool ChangeSink::Subscription::Active() const {
  auto listeners = m_listeners.lock();
  return listeners && listeners->byId.count(m_id) > 0;
}

ChangeSink::Batch::~Batch() {
  if (!m_sink) return;
  // Publishing comes before the settled step, so the listeners have run by then.
  m_sink->End(static_cast<bool>(m_settled));
  if (m_settled) m_settled();
}

ChangeSink::ChangeSink() : m_listeners(std::make_shared<Subscription::Listeners>()) {}

ChangeSink::Subscription ChangeSink::Subscribe(Listener listener) {
  const int id = m_listeners->next++;
  m_listeners->byId[id] = std::move(listener);
  return Subscription(m_listeners, id);
}

ChangeSink::Batch ChangeSink::Begin(const void* source) {
  m_sources.push_back(source ? source : (m_sources.empty() ? nullptr : m_sources.back()));
  return Batch(this, {});
}

ChangeSink::Batch ChangeSink::BeginSettled(const void* source, std::function<void()> settled) {
  Batch batch = Begin(source);
  // A settled batch always settles, with or without a step of its own.
  batch.m_settled = settled ? std::move(settled) : [] {};
  return batch;
}

void ChangeSink::End(bool settles) {
  if (m_sources.empty()) return;
  m_sources.pop_back();
  if (m_sources.empty() || settles) Publish();
}

void ChangeSink::Record(const String& key, const void* source) { Add(key, source, true); }

void ChangeSink::Record(const std::vector<String>& keys, const void* source) {
  if (keys.empty()) return;
  Batch batch = Begin(source);
  for (const String& k : keys) Record(k);
}

void ChangeSink::Mention(const String& key, const void* source) { Add(key, source, false); }

void ChangeSink::Mention(const std::vector<String>& keys, const void* source) {
  if (keys.empty()) return;
  Batch batch = Begin();
  for (const String& k : keys) Add(k, source, false);
}

void ChangeSink::Add(const String& key, const void* source, bool written) {
  // A mention is shown on every control of its key but the one it names: it
  // does not take the batch's source, whose control may be the one that must
  // show the key again.
  if (written && !source && !m_sources.empty()) source = m_sources.back();
  bool known = false;
  for (SunkKey& k : m_pending) {
    if (k.key != key) continue;
    // Written by A and then by B, a key ends with no source, and a later write by A does not bring
    // A back.
    if (k.source != source) k.source = nullptr;
    if (written) k.written = true;
    else k.mentioned = true;
    known = true;
    break;
  }
  if (!known) m_pending.push_back({key, source, written, !written});
  if (m_sources.empty()) Publish();
}

void ChangeSink::Publish() {
  if (m_pending.empty()) return;
  std::vector<SunkKey> keys;
  // Emptied first, so that a write made by a listener starts a new list instead of sending these
  // keys again.
  keys.swap(m_pending);
  // A listener may write again (published on its own) or leave.
  std::vector<int> ids;
  for (const auto& entry : m_listeners->byId) ids.push_back(entry.first);
  const std::shared_ptr<Subscription::Listeners> held = m_listeners;
  for (int id : ids) {
    auto it = held->byId.find(id);
    if (it == held->byId.end()) continue;
    // Called through a copy, because a listener that unsubscribes itself erases the stored
    // function while it runs.
    const Listener listener = it->second;
    listener(keys);
  }
}

}  // namespace qvchange
