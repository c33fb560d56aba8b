/* A host of the installed libqv2.so, built as a packager's user builds one:
 * the installed header, pkg-config, and the real library's exports over the
 * simulated demo server. Prints "ready <server> jobs <count> office <keys>"
 * and ends 0 when a job-settings session began and ended; <keys> is the
 * number of pop-up menu keys of the office view, -1 outside the office
 * edition. A second line "label <text>" gives the session's name of the
 * square fold's finish size (UTF-8), a setting the library adds with a text
 * of its own, in the session's language; empty when the printer has none.
 *   host <temporary folder> [<server address> [<language asked for>]]
 * Also compiles as C++98, as an old host does. */
#define _POSIX_C_SOURCE 200809L

#include <qv2/qv2.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static void Pause(void) {
  struct timespec t = {0, 5000000};
  nanosleep(&t, NULL);
}

/* UTF-16 to UTF-8 on standard output; a lone surrogate becomes U+FFFD. */
static void PrintUtf8(const QVChar16* text) {
  for (; text && *text; ++text) {
    unsigned long c = *text;
    if (c >= 0xD800 && c <= 0xDBFF && text[1] >= 0xDC00 && text[1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[1] - 0xDC00);
      ++text;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    if (c < 0x80) {
      putchar((int)c);
    } else if (c < 0x800) {
      putchar((int)(0xC0 | (c >> 6)));
      putchar((int)(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      putchar((int)(0xE0 | (c >> 12)));
      putchar((int)(0x80 | ((c >> 6) & 0x3F)));
      putchar((int)(0x80 | (c & 0x3F)));
    } else {
      putchar((int)(0xF0 | (c >> 18)));
      putchar((int)(0x80 | ((c >> 12) & 0x3F)));
      putchar((int)(0x80 | ((c >> 6) & 0x3F)));
      putchar((int)(0x80 | (c & 0x3F)));
    }
  }
}

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  SDMFuncList* table = NULL;
  if (SDMAllocateFuncList(&table) != SDM_OK || !table) return 3;
  memset(table, 0, sizeof *table);
  table->version = 25;
  SDMConnectParams params;
  memset(&params, 0, sizeof params);
  strncpy(params.server, argc > 2 ? argv[2] : "192.168.10.20", sizeof params.server - 1);
  /* No user: the server's guest login. */
  strncpy(params.tempFolder, argv[1], sizeof params.tempFolder - 1);
  strncpy(params.locale, argc > 3 ? argv[3] : "en", sizeof params.locale - 1);
  strncpy(params.encoding, "ISO8859_1", sizeof params.encoding - 1);
  params.dataFlags = SDM_FLAG_FILES | SDM_FLAG_DYNAMIC | SDM_FLAG_INSTALLABLE | SDM_FLAG_TRAYS;
  params.requestLimit = 64;
  SDMInitStatus status;
  memset(&status, 0, sizeof status);
  void* handle = NULL;
  int result = 0;
  if (SDMInitialize(&params, table, &status, &handle) != SDM_OK || !handle) {
    SDMDeAllocateFuncList(&table);
    return 4;
  }
  /* The server data arrive on the library's thread: at most a minute. */
  for (int i = 0; i < 12000; ++i) {
    if (__atomic_load_n(&status.busy, __ATOMIC_ACQUIRE) == 0 &&
        (__atomic_load_n(&status.progress, __ATOMIC_ACQUIRE) == 100 ||
         __atomic_load_n(&status.progress, __ATOMIC_ACQUIRE) == -1))
      break;
    Pause();
  }
  uint64_t server = 0;
  uint64_t jobs = 99;
  if (status.progress != 100) {
    fprintf(stderr, "the server data did not arrive: %d\n", (int)status.result);
    result = 5;
  } else if (QV1_1BeginSession(table, &server) != 0) {
    result = 6;
  } else {
    static const QVChar16 finishSize[] = {'*', 'Z', 'Q', 'S', 'q', 'u', 'a', 'r', 'e', 'F', 'i', 'n', 'i',
                                          's', 'h', 'W', 'i', 'd', 't', 'h', 0};
    QVJobRecord job;
    int32_t session = -1;
    QVChar16** keys = NULL;
    QVChar16* label = NULL;
    int32_t count = 0;
    long office = -1;
    if (QV1_1GetJobCount(server, &jobs) != 0) result = 7;
    /* The office view's session comes with a settings session in the office
     * edition only. */
    memset(&job, 0, sizeof job);
    strncpy(job.title, "Letter", sizeof job.title - 1);
    if (QV1_1BeginUISession(server, &job, QV_HOST_DRIVER, &session) != 0) {
      result = 9;
    } else {
      if (QV1_1GetBriskDriverPopUpMenuKeys(NULL, &keys, &count) == 0) {
        office = count;
        for (int32_t i = 0; i < count; ++i) free(keys[i]);
        free(keys);
      }
      if (QVGetControlInfo(session, finishSize, NULL, NULL, &label) != 0) label = NULL;
      if (QV1_1DeleteUISession(session) != 0) result = 10;
    }
    printf("ready %llu jobs %llu office %ld\n", (unsigned long long)server, (unsigned long long)jobs, office);
    printf("label ");
    PrintUtf8(label);
    printf("\n");
    if (label) {
      void* block = label;
      QV1_1Free(&block);
    }
    if (QV1_1EndSession(server) != 0) result = 8;
  }
  SDMTerminate(handle);
  SDMDeAllocateFuncList(&table);
  QV1_1DllEnd();
  return result;
}
