#include "picture/MemoryLimit.h"

#include <signal.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#define MONTEGURA_OWN_ALLOCATOR 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MONTEGURA_OWN_ALLOCATOR 0
#endif
#endif
#ifndef MONTEGURA_OWN_ALLOCATOR
#define MONTEGURA_OWN_ALLOCATOR 1
#endif

namespace {

volatile sig_atomic_t allocationFailed = 0;

#if MONTEGURA_OWN_ALLOCATOR
int replyFd = -1;
const char* reply = nullptr;
std::size_t replySize = 0;
// The handler runs on a stack of its own: the crash may be a stack overflow.
alignas(16) char handlerStack[64 * 1024];

void OnCrash(int signal) {
  if (allocationFailed && replyFd >= 0) {
    for (std::size_t done = 0; done < replySize;) {
      const ssize_t n = ::write(replyFd, reply + done, replySize - done);
      if (n <= 0) break;
      done += std::size_t(n);
    }
    ::_exit(0);
  }
  // SA_RESETHAND gave the signal its default action back: die of it.
  ::raise(signal);
}
#endif

}  // namespace

#if MONTEGURA_OWN_ALLOCATOR
// The C library's allocator under the names every library of the helper
// calls, counting failures. free and the rest stay the C library's own.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* old, std::size_t size);

void* malloc(std::size_t size) noexcept {
  void* p = __libc_malloc(size);
  if (!p && size > 0) allocationFailed = 1;
  return p;
}
void* calloc(std::size_t count, std::size_t size) noexcept {
  void* p = __libc_calloc(count, size);
  if (!p && count > 0 && size > 0) allocationFailed = 1;
  return p;
}
void* realloc(void* old, std::size_t size) noexcept {
  void* p = __libc_realloc(old, size);
  if (!p && size > 0) allocationFailed = 1;
  return p;
}
}
#endif

namespace picture {

QString TooLargeForMemory() {
  return QStringLiteral("画像が大きすぎます (展開に必要なメモリが上限を超えました)");
}

bool AllocationFailed() { return allocationFailed != 0; }

void AnswerCrashesAfterAllocationFailure(int fd, const QByteArray& bytes) {
#if MONTEGURA_OWN_ALLOCATOR
  // Kept for the life of the process: the handler may need it at any time.
  char* copy = new char[std::size_t(bytes.size())];
  std::memcpy(copy, bytes.constData(), std::size_t(bytes.size()));
  reply = copy;
  replySize = std::size_t(bytes.size());
  replyFd = fd;
  stack_t stack{};
  stack.ss_sp = handlerStack;
  stack.ss_size = sizeof handlerStack;
  ::sigaltstack(&stack, nullptr);
  struct sigaction action {};
  action.sa_handler = OnCrash;
  action.sa_flags = SA_ONSTACK | SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGSEGV, SIGBUS, SIGABRT, SIGILL, SIGFPE}) ::sigaction(signal, &action, nullptr);
#else
  // The sanitizer's own report of a crash is worth more here.
  (void)fd;
  (void)bytes;
#endif
}

}  // namespace picture
