#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <string>

#include "devkit/assetbuild/frame/Sources.h"

namespace assetbuild {

/// A file in memory, for libraries that want a path to write to.
class ScratchFile {
 public:
  ScratchFile() : descriptor_(memfd_create("scratch", MFD_CLOEXEC)) {}
  ~ScratchFile() { close(descriptor_); }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  std::string path() const { return "/proc/self/fd/" + std::to_string(descriptor_); }
  std::string read() const { return readFile(path()); }

 private:
  int descriptor_;
};

}  // namespace assetbuild
