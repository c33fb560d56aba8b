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

  bool operator==(const SunkKey& o) const { return key == o.key && source == o.source; }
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
    Batch(Batch&& o) noexcept : m_sink(o.m_sink) { o.m_sink = nullptr; }
    Batch& operator=(Batch&&) = delete;
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    ~Batch();

   private:
    friend class ChangeSink;
    explicit Batch(ChangeSink* sink) : m_sink(sink) {}
    ChangeSink* m_sink;
  };

  ChangeSink();
  ChangeSink(const ChangeSink&) = delete;
  ChangeSink& operator=(const ChangeSink&) = delete;

  [[nodiscard]] Subscription Subscribe(Listener listener);
  [[nodiscard]] Batch Begin(const void* source = nullptr);
  bool InBatch() const { return !m_sources.empty(); }

  // Keys the model took. A second mention of a key within one publication
  // keeps its source only when it is the same one.
  void Record(const String& key, const void* source = nullptr);
  void Record(const std::vector<String>& keys, const void* source = nullptr);

 private:
  void End();
  void Publish();

  std::shared_ptr<Subscription::Listeners> m_listeners;
  // One entry per open batch: its source, or the outer one's.
  std::vector<const void*> m_sources;
  std::vector<SunkKey> m_pending;
};

}  // namespace qvchange
