/* Makes one sanitizer report on purpose, from a function whose name the
   report must carry when the sanitizer can symbolize: scripts/check-symbolizer.sh
   builds it with AddressSanitizer ("freed") and ThreadSanitizer ("race"). */
#include <pthread.h>
#include <stdlib.h>
#include <string.h>

static int g_shared;

__attribute__((noinline)) void qv_reported_here(void) { g_shared++; }

__attribute__((noinline)) int qv_reported_here_freed(void) {
  char* volatile p = malloc(8);
  memset(p, 1, 8);
  free(p);
  return p[0];
}

static void* Writer(void* arg) {
  (void)arg;
  qv_reported_here();
  return NULL;
}

int main(int argc, char** argv) {
  if (argc > 1 && strcmp(argv[1], "race") == 0) {
    pthread_t t;
    if (pthread_create(&t, NULL, Writer, NULL) != 0) return 3;
    qv_reported_here();
    pthread_join(t, NULL);
    return 0;
  }
  return qv_reported_here_freed();
}
