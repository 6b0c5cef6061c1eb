// Running out of memory in the helper. The decoders are C libraries that
// crash (SIGSEGV, SIGABRT) when an allocation fails at the helper's
// address-space limit, and a crash alone does not say why. The helper's
// own allocator functions note every allocation that failed; a crash after
// one is answered as a picture too large, not as a crash.
#pragma once

#include <QByteArray>
#include <QString>

namespace picture {

// The reason given for a picture that needs more memory than the helper
// may use.
QString TooLargeForMemory();

// True once an allocation of this process failed. Always false in a build
// with AddressSanitizer, which keeps the allocator to itself.
bool AllocationFailed();

// From now on a crash after a failed allocation writes `reply` to `fd` and
// ends the process normally; any other crash stays a crash.
void AnswerCrashesAfterAllocationFailure(int fd, const QByteArray& reply);

}  // namespace picture
