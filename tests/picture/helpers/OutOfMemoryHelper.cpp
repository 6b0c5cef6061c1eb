// A stand-in picture helper whose "decoder" takes memory until the
// address-space limit refuses an allocation and then crashes, as libemf2svg
// does on a metafile of tens of thousands of records. It answers crashes
// as the real helper does (picture/MemoryLimit.h), and is built without
// the sanitizers so that the allocator is its own.
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "picture/MemoryLimit.h"
#include "picture/PictureReply.h"

int main() {
  const int replyFd = ::dup(STDOUT_FILENO);
  picture::AnswerCrashesAfterAllocationFailure(replyFd, picture::ErrorReply(picture::TooLargeForMemory()));
  // Without a limit this would take the machine's memory: refuse.
  rlimit limit{};
  if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return 3;
  std::vector<char*> blocks;
  for (;;) {
    char* block = static_cast<char*>(std::malloc(8 << 20));
    if (!block) break;
    std::memset(block, 1, 4096);
    blocks.push_back(block);
  }
  // A library that does not look at what malloc returned.
  std::raise(SIGSEGV);
  return 0;
}
