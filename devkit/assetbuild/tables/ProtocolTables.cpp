/*
 * Fills two tables from the enums of the protocol's .proto files and the rows written by hand. The
 * schemas are parsed for syntax alone and reduced to a map from number to name. One generator
 * pairs requests with answers and lets written rows override the pairs; the other joins error
 * codes with written descriptions. Both read the written rows before replacing them with generated
 * ones, and both report mismatches to the diagnostics.
 */
#include "devkit/assetbuild/tables/ProtocolTables.h"

#include <google/protobuf/compiler/parser.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/io/tokenizer.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>

#include <algorithm>
#include <set>
#include <utility>

#include "devkit/assetbuild/tables/Cell.h"

namespace assetbuild::tables {
namespace {

namespace protobuf = google::protobuf;

using Names = std::map<int, std::string>;

class SyntaxErrors : public protobuf::io::ErrorCollector {
 public:
  // Ignores the line and column and keeps the latest message, which parseSchema() puts behind the
  // path.
  void AddError(int, int, const std::string& message) override { last = message; }

  std::string last;
};

protobuf::FileDescriptorProto parseSchema(const std::filesystem::path& path) {
  const std::string text = readFile(path);
  // The stream reads from `text` without copying it, so `text` must outlive the parse.
  protobuf::io::ArrayInputStream input(text.data(), static_cast<int>(text.size()));
  SyntaxErrors errors;
  protobuf::io::Tokenizer tokens(&input, &errors);
  protobuf::compiler::Parser parser;
  // The parser and the tokenizer share one collector, so faults found by either reach the message
  // below.
  parser.RecordErrorsTo(&errors);
  protobuf::FileDescriptorProto schema;
  if (!parser.Parse(&tokens, &schema)) throw SourceError(path.string() + ": " + errors.last);
  return schema;
}

/// The non-zero values of the schemas' top-level enums whose names start with `prefix`.
Names enumValues(const std::filesystem::path& directory, std::string_view prefix) {
  Names names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    if (entry.path().extension() != ".proto") continue;
    const protobuf::FileDescriptorProto schema = parseSchema(entry.path());
    for (const auto& enumeration : schema.enum_type()) {
      if (!enumeration.name().starts_with(prefix)) continue;
      // emplace keeps the first name met for a number, so an alias does not replace it. The map
      // also sorts by number, which orders the generated rows.
      for (const auto& value : enumeration.value()) names.emplace(value.number(), value.name());
    }
  }
  // Zero has to go, because generateMessagePairs() uses it for "no answer".
  names.erase(0);
  return names;
}

// An unknown id gives an empty name, which fails the suffix test below without a separate check.
std::string nameOf(const Names& messages, int id) {
  const auto found = messages.find(id);
  return found == messages.end() ? std::string() : found->second;
}

// A part may sit anywhere in the name, and case counts. A row with an empty "rawdesc" describes
// nothing.
bool describes(const Row& row, const std::string& codeName) {
  return std::ranges::any_of(wordsOf(row["rawdesc"]),
                             [&](const std::string& part) { return codeName.find(part) != std::string::npos; });
}

}  // namespace

void generateMessagePairs(Table& msgmap, Diagnostics& diagnostics) {
  const Names messages = enumValues(msgmap.protocolDirectory, "Message");
  std::map<int, int> answers;
  for (const auto& [id, name] : messages) {
    // With a name ending in "_C" at 100 and one ending in "_S" at 101, 100 is paired with 101.
    if (name.ends_with("_C") && nameOf(messages, id + 1).ends_with("_S")) answers[id] = id + 1;
  }
  for (const Row& row : msgmap.rows) {
    const int request = row.number("msgid_c");
    const int answer = row.number("msgid_s");
    if (!messages.contains(request) || (answer != 0 && !messages.contains(answer))) {
      diagnostics.error(row.place, "the protocol has no such message");
    }
    // Replaces the pair found by number, or adds one the numbering missed.
    answers[request] = answer;
  }

  msgmap.rows.clear();
  for (const auto& [request, answer] : answers) {
    if (answer == 0) continue;
    // The place is the table's own, since a generated pair has no line. Ids count from 1 over the
    // rows kept, so skipped requests leave no gaps.
    msgmap.rows.push_back({msgmap.place,
                           {{"id", std::to_string(msgmap.rows.size() + 1)},
                            {"msgid_c_name", nameOf(messages, request)},
                            {"msgid_c", std::to_string(request)},
                            {"msgid_s_name", nameOf(messages, answer)},
                            {"msgid_s", std::to_string(answer)}}});
  }
}

void generateErrorCodes(Table& errorcode, Diagnostics& diagnostics) {
  // Takes the written rows out and leaves an empty list to fill.
  std::vector<Row> texts = std::exchange(errorcode.rows, {});
  // Rows that give their code stand for codes of the client's own, which no schema names.
  const auto own =
      std::stable_partition(texts.begin(), texts.end(), [](const Row& row) { return row["code"].empty(); });
  // The partition was stable, so both groups keep their written order, on which the choice of the
  // first matching row depends.
  std::vector<Row> owned(own, texts.end());
  texts.erase(own, texts.end());
  // Points into `texts`, which must not change from here on. One row may serve several codes, so
  // used rows are noted and not removed.
  std::set<const Row*> used;
  for (const auto& value : enumValues(errorcode.protocolDirectory, "Errorcode")) {
    const auto& code = value.first;
    const auto& name = value.second;  // not a structured binding: clang before 16 cannot capture one
    const auto text = std::ranges::find_if(texts, [&](const Row& row) { return describes(row, name); });
    if (text == texts.end()) {
      diagnostics.error(errorcode.place, "no row describes " + name);
      continue;
    }
    used.insert(&*text);
    errorcode.rows.push_back(
        {text->place,
         {{"code", std::to_string(code)}, {"rawdesc", name}, {"description", std::string((*text)["description"])}}});
  }
  for (const Row& text : texts) {
    if (!used.contains(&text)) diagnostics.error(text.place, "the row describes no error code");
  }
  // The client's own codes follow those of the schemas.
  std::ranges::move(owned, std::back_inserter(errorcode.rows));
}

}  // namespace assetbuild::tables
