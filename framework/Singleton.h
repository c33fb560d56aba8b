// The framework's process-wide objects: created on first use under a creation
// lock of their own, destroyed once (by their owner or at process exit), and
// created anew, without a second exit hook, when used after destruction.
#pragma once

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace zqn_ap_internal_framework {

template <class T>
class CProcessSingleton {
 public:
  // The object, created when there is none.
  static T* Instance() {
    T* p = s_instance.load(std::memory_order_acquire);
    if (p) return p;
    std::lock_guard<std::mutex> guard(CreationLock());
    p = s_instance.load(std::memory_order_acquire);
    if (!p) {
      p = new T();
      s_instance.store(p, std::memory_order_release);
      if (!s_hooked) {
        s_hooked = true;
        std::atexit(&AtExit);
      }
    }
    return p;
  }

  // Creates it when there is none.
  static void MakeInstance() { Instance(); }

  // The object when it exists; null otherwise. Nothing is created.
  static T* Current() { return s_instance.load(std::memory_order_acquire); }

  // Destroys the object when it exists; false when there was none. Users that
  // hold a Use() guard finish first.
  static bool Destroy() {
    T* p = nullptr;
    {
      std::lock_guard<std::mutex> guard(CreationLock());
      p = s_instance.exchange(nullptr);
    }
    if (!p) return false;
    while (s_users.load() != 0) std::this_thread::yield();
    delete p;
    return true;
  }

  // Keeps the current object (or null) alive while the guard lives; for threads
  // that reach the object while it may be destroyed. Never creates.
  class Use {
   public:
    Use() {
      ++s_users;
      m_p = s_instance.load();
    }
    ~Use() { --s_users; }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;
    T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }

   private:
    T* m_p = nullptr;
  };

 private:
  static std::mutex& CreationLock() {
    static std::mutex lock;
    return lock;
  }
  static void AtExit() { Destroy(); }

  static std::atomic<T*> s_instance;
  static std::atomic<int> s_users;
  static bool s_hooked;
};

template <class T> std::atomic<T*> CProcessSingleton<T>::s_instance{nullptr};
template <class T> std::atomic<int> CProcessSingleton<T>::s_users{0};
template <class T> bool CProcessSingleton<T>::s_hooked = false;

}  // namespace zqn_ap_internal_framework
