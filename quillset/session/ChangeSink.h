// Where the session's writes end: the keys the model took, each with the
// control that caused it, collected and handed to the listeners once. A write
// outside a batch is published at once; the writes inside a batch (nested
// batches count as one) are published together when the outermost one ends.
// Window-free: a source is an identity only and never followed here.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "framework/String.h"

namespace qvchange {

struct SunkKey {
  String key;
  // The control that caused the write; none: a rule, a dialog or set-up
  // wrote it (or the writer did not say).
  const void* source = nullptr;
  // The model took a value of the key (false: it was only mentioned).
  bool written = true;
  // Its controls show it again in full: what they offer, their range or
  // items changed, or the value the model set back must show on the source
  // too, which a write alone spares.
  bool mentioned = false;

  bool operator==(const SunkKey& o) const {
    return key == o.key && source == o.source && written == o.written && mentioned == o.mentioned;
  }
};

class ChangeSink {
 public:
  // Each key once, in the order it first came.
  using Listener = std::function<void(const std::vector<SunkKey>&)>;

  // While it lives, the listener hears every publication. It may outlive
  // the sink (it then does nothing when it goes).
  class Subscription {
   public:
    Subscription() = default;
    Subscription(Subscription&& o) noexcept;
    Subscription& operator=(Subscription&& o) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }
    void Reset();
    bool Active() const;

   private:
    friend class ChangeSink;
    struct Listeners;
    Subscription(std::weak_ptr<Listeners> listeners, int id) : m_listeners(std::move(listeners)), m_id(id) {}
    std::weak_ptr<Listeners> m_listeners;
    int m_id = -1;
  };

  // A group of writes published as one when the outermost batch ends. The
  // batch's source is the source of its writes that name none (an inner
  // batch without one keeps the outer one's).
  class Batch {
   public:
    Batch(Batch&& o) noexcept : m_sink(o.m_sink), m_settled(std::move(o.m_settled)) { o.m_sink = nullptr; }
    Batch& operator=(Batch&&) = delete;
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    ~Batch();

   private:
    friend class ChangeSink;
    Batch(ChangeSink* sink, std::function<void()> settled) : m_sink(sink), m_settled(std::move(settled)) {}
    ChangeSink* m_sink;
    std::function<void()> m_settled;
  };

  ChangeSink();
  ChangeSink(const ChangeSink&) = delete;
  ChangeSink& operator=(const ChangeSink&) = delete;

  [[nodiscard]] Subscription Subscribe(Listener listener);
  [[nodiscard]] Batch Begin(const void* source = nullptr);
  // A batch that settles its writes: when it ends, what waits is published
  // even inside an outer batch (whose later writes come on their own), then
  // `settled` runs. For a group of writes whose showing must be done before
  // the caller lets its guard go.
  [[nodiscard]] Batch BeginSettled(const void* source, std::function<void()> settled);
  bool InBatch() const { return !m_sources.empty(); }

  // Keys the model took. A second mention of a key within one publication
  // keeps its source only when it is the same one.
  void Record(const String& key, const void* source = nullptr);
  void Record(const std::vector<String>& keys, const void* source = nullptr);
  // Keys the model changed in what it offers, not in value (or a value its
  // controls must show again in full). Published as writes are; a key both
  // written and mentioned is published once with both marks. A mention's
  // source is the one it names, never its batch's.
  void Mention(const String& key, const void* source = nullptr);
  void Mention(const std::vector<String>& keys, const void* source = nullptr);

 private:
  void End(bool settles);
  void Publish();
  void Add(const String& key, const void* source, bool written);

  std::shared_ptr<Subscription::Listeners> m_listeners;
  // One entry per open batch: its source, or the outer one's.
  std::vector<const void*> m_sources;
  std::vector<SunkKey> m_pending;
};

}  // namespace qvchange
