/*
 * Reads the configuration archive in two passes over its top-level entries. The first notes the
 * last index of each name; the second hands the texts to the visitor, holding back those whose
 * name comes again later. An archive that cannot be read or opened gives no visits, while a plain
 * file that cannot be read throws.
 */
#include "Classes/config/CfgZip.h"

#include <stdexcept>
#include <unordered_map>

#include "engine/platform/Files.h"
#include "engine/platform/ZipReader.h"

namespace velmora {

void CfgZip::visitCfgZipData(const std::string& path, const Visitor& visit) {
  auto bytes = engine::Files::getInstance().read(path);
  const auto archive = bytes ? engine::ZipReader::openMemory(std::move(*bytes)) : nullptr;
  if (!archive) return;

  const auto topLevel = [&archive](size_t index) {
    return archive->getEntryName(index).find('/') == std::string::npos;
  };
  std::unordered_map<std::string, size_t> lastOfName;
  bool repeats = false;
  for (size_t index = 0; index < archive->getEntryCount(); ++index) {
    if (topLevel(index)) repeats |= !lastOfName.insert_or_assign(archive->getEntryName(index), index).second;
  }

  // The parts of a name that stands more than once wait for its last one.
  std::unordered_map<std::string, std::string> parts;
  std::string room;
  for (size_t index = 0; index < archive->getEntryCount(); ++index) {
    if (!topLevel(index)) continue;
    const std::string& name = archive->getEntryName(index);
    const std::optional<std::span<char>> text = archive->readInto(index, room);
    // Parts are joined only when earlier ones were kept; if those were all unreadable, the last
    // entry goes out straight from the buffer.
    if (!repeats || (lastOfName[name] == index && !parts.contains(name))) {
      if (text) visit(name, *text);
      continue;
    }
    if (text) parts[name].append(text->data(), text->size());
    if (lastOfName[name] == index) {
      // An unreadable last entry still releases the parts gathered before it.
      if (const auto joined = parts.find(name); joined != parts.end()) visit(name, joined->second);
      parts.erase(name);
    }
  }
}

void CfgZip::readCfgZipData(const std::string& path, std::map<std::string, std::string>* entries) {
  visitCfgZipData(path, [entries](const std::string& name, std::span<char> text) {
    (*entries)[name].assign(text.data(), text.size());
  });
}

void CfgZip::readFileData(const std::string& path, std::string* text) {
  auto bytes = engine::Files::getInstance().read(path);
  if (!bytes) throw std::runtime_error("cannot open file " + path);
  *text = std::move(*bytes);
  // This NUL counts in the string's size, unlike the one after a visited text.
  text->push_back('\0');
}

}  // namespace velmora
