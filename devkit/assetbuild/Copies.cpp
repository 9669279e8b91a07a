#include <tinyxml2.h>

#include <algorithm>
#include <array>

#include "devkit/assetbuild/Steps.h"

namespace assetbuild {

namespace {

constexpr std::array kCopiedDirectories = {"animate/", "config/",   "font/",   "image/",
                                           "lxml/",    "particle/", "shader/", "sound/"};

bool isCopied(const SourceFile& file) {
  return std::ranges::any_of(kCopiedDirectories, [&](const char* name) { return file.name.starts_with(name); });
}

void checkXml(const SourceFile& file, const std::string& text, Diagnostics& diagnostics) {
  tinyxml2::XMLDocument document;
  if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
    diagnostics.error(file.place(document.ErrorLineNum()), std::string("malformed XML: ") + document.ErrorName());
  }
}

}  // namespace

void planCopies(Build& build) {
  for (const SourceFile& file : build.sources.take(isCopied)) {
    std::string bytes = file.read();
    if (file.name.ends_with(".xml")) checkXml(file, bytes, build.diagnostics);
    build.output.addBytes(file.place(), file.name, bytes);
  }
}

}  // namespace assetbuild
