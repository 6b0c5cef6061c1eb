// SHA-256 digests from an implementation that is not ours: the coreutils
// program sha256sum natively; in the WebAssembly build, which cannot start
// a program, Node's crypto module.
#pragma once

#include <string>
#include <vector>

namespace outside {

// Lower-case hex digests of `inputs`, in their order; empty strings where
// the outside program failed (reported as a test failure).
std::vector<std::string> Sha256Hex(const std::vector<std::string>& inputs);

inline std::string Sha256Hex(const std::string& bytes) { return Sha256Hex(std::vector<std::string>{bytes})[0]; }

}  // namespace outside
