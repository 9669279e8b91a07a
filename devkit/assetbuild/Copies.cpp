#include <tinyxml2.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <deque>
#include <map>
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

constexpr std::string_view kInclude = "t:include";
/// The frame pieces of the `ui/` kit. A layout includes them rather than drawing their pictures itself, so that every
/// frame looks alike and a change to one reaches them all.
constexpr std::string_view kKitLayouts = "lxml/ui/";
constexpr std::string_view kClosePicture = "ui/close.png";

/// What the layout checks know of the whole tree: the root element of each layout, by the name that an include gives.
using LayoutRoots = std::map<std::string, std::string, std::less<>>;

struct ParsedXml {
  const SourceFile* file = nullptr;
  tinyxml2::XMLDocument document;
  bool parsed = false;
};

/// The game's reader passes over what it does not know, so a misspelt element or attribute in a layout would go
/// unseen; here it is refused. An include takes what the root of the layout that it names takes.
void checkLayoutElement(const tinyxml2::XMLElement& element, const LayoutGrammar& grammar, const LayoutRoots& roots,
                        const SourceFile& file, Diagnostics& diagnostics) {
  const std::string name = normalized(element.Name());
  // A child "a:NAME" carries a widget-valued attribute of its parent: its children are elements again.
  if (!name.starts_with("a:")) {
    const auto known = grammar.find(name);
    if (known == grammar.end()) {
      diagnostics.error(file.place(element.GetLineNum()),
                        "unknown layout element <" + std::string(element.Name()) + ">");
      return;
    }
    const std::set<std::string>* rootTakes = nullptr;
    if (const char* included = name == kInclude ? element.Attribute("file") : nullptr) {
      const auto root = roots.find(included);
      const auto rootKnown = root == roots.end() ? grammar.end() : grammar.find(root->second);
      if (rootKnown != grammar.end()) rootTakes = &rootKnown->second;
    }
    for (const tinyxml2::XMLAttribute* attribute = element.FirstAttribute(); attribute; attribute = attribute->Next()) {
      const std::string attributeName = normalized(attribute->Name());
      if (!known->second.contains(attributeName) && !(rootTakes && rootTakes->contains(attributeName))) {
        diagnostics.error(file.place(attribute->GetLineNum()),
                          "<" + std::string(element.Name()) + "> takes no attribute \"" + attribute->Name() + "\"");
      }
      if (attribute->Value() == kClosePicture && !file.name.starts_with(kKitLayouts)) {
        diagnostics.warning(
            file.place(attribute->GetLineNum()),
            "draws its own " + std::string(kClosePicture) + ": include ui/close.xml, the frame's close button");
      }
    }
  }
  for (const tinyxml2::XMLElement* child = element.FirstChildElement(); child; child = child->NextSiblingElement()) {
    checkLayoutElement(*child, grammar, roots, file, diagnostics);
  }
}

/// False, with the fault reported, when the XML is not well formed.
bool parseXml(const SourceFile& file, const std::string& text, tinyxml2::XMLDocument& document,
              Diagnostics& diagnostics) {
  if (document.Parse(text.data(), text.size()) == tinyxml2::XML_SUCCESS) return true;
  diagnostics.error(file.place(document.ErrorLineNum()), std::string("malformed XML: ") + document.ErrorName());
  return false;
}

bool isLayout(const SourceFile& file) { return file.name.starts_with("lxml/"); }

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
  const std::vector<SourceFile> files = build.sources.take(isCopied);
  std::vector<std::string> contents;
  contents.reserve(files.size());
  for (const SourceFile& file : files) contents.push_back(file.read());

  // Every XML file is read before any layout is checked, since an include is checked against the layout it names.
  std::deque<ParsedXml> parsed;
  LayoutRoots roots;
  for (size_t i = 0; i < files.size(); ++i) {
    if (!files[i].name.ends_with(".xml")) continue;
    ParsedXml& xml = parsed.emplace_back();
    xml.file = &files[i];
    xml.parsed = parseXml(files[i], contents[i], xml.document, build.diagnostics);
    const tinyxml2::XMLElement* root = xml.parsed ? xml.document.RootElement() : nullptr;
    if (root && isLayout(files[i])) {
      roots.emplace(files[i].name.substr(std::string_view("lxml/").size()), normalized(root->Name()));
    }
  }
  if (build.layouts) {
    for (const ParsedXml& xml : parsed) {
      const tinyxml2::XMLElement* root = xml.parsed ? xml.document.RootElement() : nullptr;
      if (root && isLayout(*xml.file)) checkLayoutElement(*root, *build.layouts, roots, *xml.file, build.diagnostics);
    }
  }
  for (size_t i = 0; i < files.size(); ++i) build.output.addBytes(files[i].place(), files[i].name, contents[i]);
}

}  // namespace assetbuild
