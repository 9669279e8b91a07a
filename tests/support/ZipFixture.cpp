#include "tests/support/ZipFixture.h"

#include <minizip/zip.h>

#include "engine/platform/Files.h"
#include "tests/support/Folders.h"

namespace test {

std::string makeZip(const std::vector<std::pair<std::string, std::string>>& entries, bool deflate) {
  const TempFolder folder;
  const std::string path = folder / "fixture.zip";
  zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  for (const auto& [name, content] : entries) {
    zipOpenNewFileInZip(zip, name.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, deflate ? Z_DEFLATED : 0,
                        Z_DEFAULT_COMPRESSION);
    zipWriteInFileInZip(zip, content.data(), content.size());
    zipCloseFileInZip(zip);
  }
  zipClose(zip, nullptr);
  return engine::Files::getInstance().read(path).value();
}

}  // namespace test
