#include "framework/WorkingThread.h"

#include <limits.h>

#include <atomic>
#include <cstring>
#include <string>

namespace zqn_ap_internal_framework {

void SetDebuggerThreadName(long threadId, const char* name) {
  if (threadId != -1 || !name) return;
  char cut[16];
  std::strncpy(cut, name, 15);
  cut[15] = '\0';
  pthread_setname_np(pthread_self(), cut);
}

std::size_t WorkerStackSize() {
#if defined(QV_SANITIZED)
  // Sanitizers need far more stack than the worker size the loops are written for.
  return 8u << 20;
#else
  const std::size_t size = 0x18000;
  // The C library's least size is a run-time figure (a long) on newer systems.
  const std::size_t least = static_cast<std::size_t>(PTHREAD_STACK_MIN);
  return size < least ? least : size;
#endif
}

namespace detail {

namespace {
void* Entry(void* arg) {
  ThreadProc(arg);
  return nullptr;
}

std::atomic<ThreadCreator> g_creator{nullptr};
}  // namespace

unsigned ThreadProc(void* holder) {
  if (!holder) return 0;
  CallCatchingAll(*static_cast<std::function<void()>*>(holder));
  return 0;
}

void SetThreadCreator(ThreadCreator creator) { g_creator.store(creator); }

bool StartWorker(pthread_t& handle, std::function<void()>* body) {
  pthread_attr_t attr;
  if (pthread_attr_init(&attr) != 0) return false;
  pthread_attr_setstacksize(&attr, WorkerStackSize());
  ThreadCreator create = g_creator.load();
  int rc = (create ? create : &pthread_create)(&handle, &attr, &Entry, body);
  pthread_attr_destroy(&attr);
  return rc == 0;
}

}  // namespace detail
}  // namespace zqn_ap_internal_framework
