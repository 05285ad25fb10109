#pragma once
// A machine short of memory: runs a body in a forked child whose address space may grow by
// at most a given number of bytes beyond what it holds at the fork, or a program in an
// address space of a given size, and hands back the exit code. The sanitizers reserve vast address ranges of their own, so under them
// such a limit cannot be set and `kMemoryLimitWorks` is false.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace blobfall::testing {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool kMemoryLimitWorks = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
inline constexpr bool kMemoryLimitWorks = false;
#else
inline constexpr bool kMemoryLimitWorks = true;
#endif
#else
inline constexpr bool kMemoryLimitWorks = true;
#endif

/// This process's address space in bytes (VmSize), or 0 when it cannot be read.
inline rlim_t addressSpaceInUse() {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word) {
    if (word == "VmSize:") {
      rlim_t kib = 0;
      status >> kib;
      return kib * 1024;
    }
  }
  return 0;
}

/// Runs `body` in a child whose address space may grow by `bytes` at most; returns what
/// `body` returned as the child's exit code (0 to 255), or -1 when the child did not exit.
inline int exitCodeUnderMemoryLimit(rlim_t bytes, const std::function<int()>& body) {
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    const rlim_t limit = addressSpaceInUse() + bytes;
    const rlimit space{limit, limit};
    if (setrlimit(RLIMIT_AS, &space) != 0) _exit(254);
    _exit(body());
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

/// Runs `program` with `args` (output to /dev/null) in an address space of `bytes` at most;
/// returns its exit code, or -1 when it did not exit.
inline int exitCodeOfProgramUnderMemoryLimit(rlim_t bytes, const std::string& program,
                                             std::vector<std::string> args) {
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    const rlimit space{bytes, bytes};
    if (setrlimit(RLIMIT_AS, &space) != 0) _exit(254);
    if (!std::freopen("/dev/null", "w", stdout)) _exit(254);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(255);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace blobfall::testing
