#include "Classes/config/CfgZip.h"

#include <stdexcept>

#include "engine/platform/Files.h"
#include "engine/platform/ZipReader.h"

namespace velmora {

void CfgZip::readCfgZipData(const std::string& path, std::map<std::string, std::string>* entries) {
  auto bytes = engine::Files::getInstance().read(path);
  const auto archive = bytes ? engine::ZipReader::openMemory(std::move(*bytes)) : nullptr;
  if (!archive) return;

  for (size_t index = 0; index < archive->getEntryCount(); ++index) {
    const std::string& name = archive->getEntryName(index);
    if (name.find('/') != std::string::npos) continue;
    auto text = archive->read(index);
    if (!text) continue;
    // Entries of one name make one text.
    std::string& entry = (*entries)[name];
    if (entry.empty()) {
      entry = std::move(*text);
    } else {
      entry += *text;
    }
  }
}

void CfgZip::readFileData(const std::string& path, std::string* text) {
  auto bytes = engine::Files::getInstance().read(path);
  if (!bytes) throw std::runtime_error("cannot open file " + path);
  *text = std::move(*bytes);
  text->push_back('\0');
}

}  // namespace velmora
