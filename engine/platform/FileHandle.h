#pragma once

#include <cstdio>
#include <memory>

namespace engine {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

/// An open C stream that closes itself.
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace engine
