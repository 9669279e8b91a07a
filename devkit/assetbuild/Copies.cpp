#include <tinyxml2.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <sstream>

#include "devkit/assetbuild/Steps.h"

namespace assetbuild {

namespace {

constexpr std::array kCopiedDirectories = {"animate/", "config/",   "font/",   "image/",
                                           "lxml/",    "particle/", "shader/", "sound/"};

bool isCopied(const SourceFile& file) {
  return std::ranges::any_of(kCopiedDirectories, [&](const char* name) { return file.name.starts_with(name); });
}

/// As the game's reader takes names: in lower case and without spaces.
std::string normalized(std::string_view name) {
  std::string word;
  for (const char letter : name) {
    if (!std::isspace(static_cast<unsigned char>(letter))) word += static_cast<char>(std::tolower(letter));
  }
  return word;
}

/// The game's reader passes over what it does not know, so a misspelt element or attribute in a layout would go
/// unseen; here it is refused.
void checkLayoutElement(const tinyxml2::XMLElement& element, const LayoutGrammar& grammar, const SourceFile& file,
                        Diagnostics& diagnostics) {
  const std::string name = normalized(element.Name());
  // A child "a:NAME" carries a widget-valued attribute of its parent: its children are elements again.
  if (!name.starts_with("a:")) {
    const auto known = grammar.find(name);
    if (known == grammar.end()) {
      diagnostics.error(file.place(element.GetLineNum()),
                        "unknown layout element <" + std::string(element.Name()) + ">");
      return;
    }
    for (const tinyxml2::XMLAttribute* attribute = element.FirstAttribute(); attribute; attribute = attribute->Next()) {
      if (!known->second.contains(normalized(attribute->Name()))) {
        diagnostics.error(file.place(attribute->GetLineNum()),
                          "<" + std::string(element.Name()) + "> takes no attribute \"" + attribute->Name() + "\"");
      }
    }
  }
  for (const tinyxml2::XMLElement* child = element.FirstChildElement(); child; child = child->NextSiblingElement()) {
    checkLayoutElement(*child, grammar, file, diagnostics);
  }
}

void checkXml(const SourceFile& file, const std::string& text, const Build& build, Diagnostics& diagnostics) {
  tinyxml2::XMLDocument document;
  if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
    diagnostics.error(file.place(document.ErrorLineNum()), std::string("malformed XML: ") + document.ErrorName());
    return;
  }
  if (build.layouts && file.name.starts_with("lxml/") && document.RootElement()) {
    checkLayoutElement(*document.RootElement(), *build.layouts, file, diagnostics);
  }
}

}  // namespace

LayoutGrammar readLayoutGrammar(std::string_view text) {
  LayoutGrammar grammar;
  std::istringstream lines{std::string(text)};
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string element;
    if (!(words >> element)) continue;
    std::set<std::string>& attributes = grammar[element];
    for (std::string attribute; words >> attribute;) attributes.insert(attribute);
  }
  return grammar;
}

void planCopies(Build& build) {
  for (const SourceFile& file : build.sources.take(isCopied)) {
    std::string bytes = file.read();
    if (file.name.ends_with(".xml")) checkXml(file, bytes, build, build.diagnostics);
    build.output.addBytes(file.place(), file.name, bytes);
  }
}

}  // namespace assetbuild
