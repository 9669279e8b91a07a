/*
 * Holds tables that have been read against the rules written in them. Construction indexes the
 * rows of all tables by key, because a rule in one table may look up rows of another. checkAll
 * then parses each rule line, findTest turns the name of its test into a member function, and
 * applyRule runs that on the parts of the cells that the selectors pick. A test returns quietly
 * when it is content and throws SourceError when it is not. Where that is caught decides the place
 * reported: a malformed rule at its own line, a bad cell at its row.
 */
#include "devkit/assetbuild/tables/TableChecker.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>

#include "devkit/assetbuild/frame/Strings.h"
#include "devkit/assetbuild/tables/Cell.h"
#include "devkit/assetbuild/tables/Formula.h"
#include "devkit/server/modules/QuestGoals.h"

namespace assetbuild::tables {
namespace {

/// The rule of the tables that the game only ever searches in file order.
constexpr std::string_view kRepeatingKeys = "keys repeat";

/// The tables that the ids of rewards name, by resource kind from 1.
constexpr std::array<std::string_view, 4> kRewardTables = {"Pack", "Property", "Item", "Role"};

// Lets the formulas in a rule's arguments read the cells of the row under test. It refers to the
// row without copying it, so the row has to outlive the scope.
class FinishedRow : public FormulaScope {
 public:
  explicit FinishedRow(const Row& row) : row_(row) {}

  std::string cell(std::string_view column) override { return std::string(row_[column]); }
  std::string previous(std::string_view) override { throw SourceError("a rule cannot look at the row before"); }

 private:
  const Row& row_;
};

std::string expandFor(const Row& row, std::string_view text) {
  FinishedRow scope(row);
  return expandFormulas(text, scope);
}

// "goals.*.1" gives "goals", and a selector without a dot gives the whole of itself. The result is
// a view into the selector.
std::string_view columnOf(std::string_view selector) { return selector.substr(0, selector.find('.')); }

/// The parts of a cell that a selector picks: ".2" is the third element, ".last" the last, ".*" each.
std::vector<std::string> select(std::string_view selector, std::string_view cell) {
  // Starts from the whole cell, and each step replaces the picks with parts of them:
  // "[[1,2],[3,4]]" under "x.*.1" becomes "[1,2]" and "[3,4]", then "2" and "4".
  std::vector<std::string> picked{std::string(cell)};
  const std::vector<std::string> steps = split(selector, '.');
  for (const std::string& step : std::span(steps).subspan(1)) {
    // The exchange empties picked before the loop refills it, so that a step reads what the step
    // before left and not its own results.
    for (const std::string& list : std::exchange(picked, {})) {
      const std::vector<std::string> elements = elementsOf(list);
      // An empty list yields no parts, even for ".last" or an index, so the test is not run on it.
      // This also keeps size() - 1 below from wrapping.
      if (step == "*" || elements.empty()) {
        picked.insert(picked.end(), elements.begin(), elements.end());
        continue;
      }
      const size_t index = step == "last" ? elements.size() - 1 : static_cast<size_t>(parseInt(step));
      if (index >= elements.size()) throw SourceError("'" + list + "' is too short");
      picked.push_back(elements[index]);
    }
  }
  return picked;
}

// Flattens nested lists in order: "[1,[2,3]]" gives 1, 2, 3. A text without a bracket is a single
// number, and an empty text goes to elementsOf instead of parseInt.
std::vector<int> numbersIn(std::string_view text) {
  if (!text.empty() && !text.starts_with('[')) return {parseInt(text)};
  std::vector<int> numbers;
  for (const std::string& element : elementsOf(text))
    std::ranges::copy(numbersIn(element), std::back_inserter(numbers));
  return numbers;
}

void requireLength(std::string_view list, size_t least) {
  if (elementsOf(list).size() >= least) return;
  throw SourceError("'" + std::string(list) + "' needs " + std::to_string(least) + " elements");
}

}  // namespace

TableChecker::TableChecker(const Tables& tables, Build& build) : tables_(tables), build_(build) {
  for (const auto& [name, table] : tables) {
    auto& rows = rowsByKey_[name];
    // emplace keeps the first row of a repeated key. checkKeys relies on that, and a lookup in a
    // table whose keys repeat finds the first such row.
    for (const Row& row : table.rows) rows.emplace(row.number(table.schema->key), &row);
  }
}

void TableChecker::checkAll() {
  for (const auto& entry : tables_) {
    const auto& table = entry.second;  // not a structured binding: clang before 16 cannot capture one
    if (table.rows.empty()) build_.diagnostics.error(table.place, "the table has no rows");
    if (std::ranges::find(table.rules, kRepeatingKeys, &SourceLine::text) == table.rules.end()) checkKeys(table);
    for (const SourceLine& line : table.rules) {
      // This line is a mark and not a test; parseRule would read "keys" as a column.
      if (line.text == kRepeatingKeys) continue;
      // Parsing and applying share one guard for each line, so that a fault in the rule itself is
      // tied to the rule's place.
      build_.diagnostics.guard(line.place, [&] { applyRule(table, parseRule(table, line.text)); });
    }
  }
}

void TableChecker::checkKeys(const Table& table) {
  for (const Row& row : table.rows) {
    const int key = row.number(table.schema->key);
    // The index holds the first row with the key, so another address means a repeat: with keys 5,
    // 7, 5 the third row finds the first one and is reported. The lookup goes by the schema's
    // name, which has to equal the table's name in tables_.
    const Row* first = findRow(table.schema->name, key);
    if (first == &row) continue;
    build_.diagnostics.error(
        row.place, "line " + std::to_string(first->place.line) + " has the key " + std::to_string(key) + " already");
  }
}

TableChecker::Rule TableChecker::parseRule(const Table& table, std::string_view text) {
  std::vector<std::string> words = wordsOf(text);
  if (words.size() < 2) throw SourceError("a rule names its columns and a test");

  Rule rule{split(words[0], ','), words[1]};
  // Columns, test, "if" and condition make at least four words. "a,b in Item if kind=3" has five:
  // the last two become the condition, the resize drops them, and "Item" is left as the argument.
  if (words.size() >= 4 && words[words.size() - 2] == "if") {
    const std::vector<std::string> sides = split(words.back(), '=');
    if (sides.size() != 2 || !table.schema->find(sides[0])) throw SourceError("a condition is written 'column=value'");
    rule.conditionColumn = sides[0];
    rule.conditionValue = sides[1];
    words.resize(words.size() - 2);
  }
  rule.arguments.assign(words.begin() + 2, words.end());

  // Checked before any row is read, so that a misspelt column is reported once, for the rule, and
  // is not taken for an empty cell.
  for (const std::string& selector : rule.selectors) {
    if (!table.schema->find(columnOf(selector))) throw SourceError("there is no column '" + selector + "'");
  }
  return rule;
}

// Both the name and the number of arguments have to match. The tests index rule.arguments without
// a check of their own, so the count in an entry must cover the highest index that its test uses.
TableChecker::Test TableChecker::findTest(const Rule& rule) {
  struct Entry {
    std::string_view name;
    size_t argumentCount;
    Test test;
  };
  static constexpr Entry kTests[] = {
      {"in", 1, &TableChecker::namesRow},
      {"not-in", 1, &TableChecker::namesNoRow},
      {"rewards", 0, &TableChecker::isRewardList},
      {"reward", 0, &TableChecker::isReward},
      {"file", 1, &TableChecker::namesFile},
      {"length", 1, &TableChecker::hasLength},
      {"most", 1, &TableChecker::hasAtMost},
      {"width", 1, &TableChecker::hasWidth},
      {"within", 2, &TableChecker::isWithin},
      {"ends", 0, &TableChecker::endsChain},
      {"armature", 1, &TableChecker::namesArmature},
      {"movement", 1, &TableChecker::namesMovement},
      {"hits", 2, &TableChecker::countsHits},
      {"followed", 2, &TableChecker::isFollowedGoal},
  };
  for (const Entry& entry : kTests) {
    if (entry.name == rule.test && entry.argumentCount == rule.arguments.size()) return entry.test;
  }
  throw SourceError("no test '" + rule.test + "' takes these arguments");
}

void TableChecker::applyRule(const Table& table, const Rule& rule) {
  // Found before the rows are visited, so an unknown test is reported once, even when the
  // condition holds for no row.
  const Test test = findTest(rule);
  for (const Row& row : table.rows) {
    if (!rule.conditionColumn.empty() && row[rule.conditionColumn] != rule.conditionValue) continue;
    for (const std::string& selector : rule.selectors) {
      const std::string_view column = columnOf(selector);
      // The first part that fails ends the work on its selector for this row. The other selectors
      // and the rows after it are still checked, so one run can report several faults.
      try {
        for (const std::string& text : select(selector, row[column])) (this->*test)({table, row, column, text}, rule);
      } catch (const SourceError& fault) {
        build_.diagnostics.error(row.place, std::string(column) + ": " + fault.what());
      }
    }
  }
}

// A key of 0 means no reference and passes: "[3,0,7]" looks up 3 and 7.
void TableChecker::namesRow(const Subject& subject, const Rule& rule) const {
  for (const int key : numbersIn(subject.text)) {
    if (key != 0) requireRow(rule.arguments[0], key);
  }
}

// Unlike in namesRow, 0 has no exemption here: it is refused if the other table has a row 0.
void TableChecker::namesNoRow(const Subject& subject, const Rule& rule) const {
  for (const int key : numbersIn(subject.text)) {
    if (findRow(rule.arguments[0], key)) throw SourceError(std::to_string(key) + " is a key of " + rule.arguments[0]);
  }
}

void TableChecker::isRewardList(const Subject& subject, const Rule& rule) const {
  for (const std::string& entry : elementsOf(subject.text)) {
    isReward({subject.table, subject.row, subject.column, entry}, rule);
  }
}

// "[3,12,5]" is of kind 3, so index 2 picks "Item", which must have a row 12. Numbers after the
// third are not looked at. The size is tested first because the conditions after it index the
// vector.
void TableChecker::isReward(const Subject& subject, const Rule&) const {
  const std::vector<int> reward = numbersIn(subject.text);
  if (reward.size() < 3 || reward[0] < 1 || reward[0] > std::ssize(kRewardTables) || reward[2] < 1) {
    throw SourceError("'" + std::string(subject.text) + "' is not [kind, id, count]");
  }
  requireRow(kRewardTables[static_cast<size_t>(reward[0] - 1)], reward[1]);
}

// Only the first star is replaced by the cell. The path is looked up among the outputs known by
// now, so the steps that make such files have to come before the check.
void TableChecker::namesFile(const Subject& subject, const Rule& rule) const {
  if (subject.text.empty()) return;
  std::string path = rule.arguments[0];
  if (const size_t star = path.find('*'); star != std::string::npos) path.replace(star, 1, subject.text);
  if (!build_.output.contains(path)) throw SourceError("nothing makes " + path);
}

// The argument is taken as a column if the schema has one of that name, and as a number or formula
// otherwise. With a column, the cell needs at least as many elements as that column has in the
// same row.
void TableChecker::hasLength(const Subject& subject, const Rule& rule) const {
  const std::string& least = rule.arguments[0];
  requireLength(subject.text, subject.table.schema->find(least)
                                  ? elementsOf(subject.row[least]).size()
                                  : static_cast<size_t>(parseInt(expandFor(subject.row, least))));
}

void TableChecker::hasAtMost(const Subject& subject, const Rule& rule) const {
  const auto most = static_cast<size_t>(parseInt(rule.arguments[0]));
  if (elementsOf(subject.text).size() <= most) return;
  throw SourceError("'" + std::string(subject.text) + "' has more than " + rule.arguments[0] + " elements");
}

void TableChecker::hasWidth(const Subject& subject, const Rule& rule) const {
  const auto least = static_cast<size_t>(parseInt(rule.arguments[0]));
  for (const std::string& entry : elementsOf(subject.text)) requireLength(entry, least);
}

// An empty cell counts as 0, so "within 1 5" refuses it. Both bounds are inclusive, and "any"
// leaves the upper side open without being parsed.
void TableChecker::isWithin(const Subject& subject, const Rule& rule) const {
  const std::string& low = rule.arguments[0];
  const std::string& high = rule.arguments[1];
  for (const int number : numbersIn(subject.text.empty() ? "0" : subject.text)) {
    if (number >= parseInt(low) && (high == "any" || number <= parseInt(high))) continue;
    throw SourceError(std::to_string(number).append(" is not within ").append(low).append(" and ").append(high));
  }
}

// Takes the column as a key into the same table until it is 0 or names no row. A chain that
// repeats no row has at most as many steps as the table has rows: with two rows, 1 to 2 to 1
// reaches step 3 and is refused.
void TableChecker::endsChain(const Subject& subject, const Rule&) const {
  size_t steps = 0;
  for (const Row* row = &subject.row; row && row->number(subject.column) != 0;
       row = findRow(subject.table.schema->name, row->number(subject.column))) {
    if (++steps > subject.table.rows.size()) throw SourceError("the chain runs in a circle");
  }
}

void TableChecker::namesArmature(const Subject& subject, const Rule& rule) const {
  const std::string& name = armatureOf(subject.row, rule.arguments[0]).name;
  if (name != subject.text) throw SourceError("the armature is called '" + name + "'");
}

// An empty cell returns before armatureOf is asked, so a row without a movement needs no armature
// either.
void TableChecker::namesMovement(const Subject& subject, const Rule& rule) const {
  const std::string movement(subject.text);
  if (movement.empty() || armatureOf(subject.row, rule.arguments[0]).hits.contains(movement)) return;
  throw SourceError("the armature has no movement '" + movement + "'");
}

// A movement that the armature lacks counts as 0 hits, so the cell must then be 0 or empty. The
// numbers have to match exactly.
void TableChecker::countsHits(const Subject& subject, const Rule& rule) const {
  const auto& hits = armatureOf(subject.row, rule.arguments[0]).hits;
  const std::string& movement = rule.arguments[1];
  const int count = hits.contains(movement) ? hits.at(movement) : 0;
  if (count != subject.row.number(subject.column))
    throw SourceError(movement + " has " + std::to_string(count) + " hits");
}

// The arguments are the column and the value that mark a quest as daily. A Standing goal is
// refused for daily quests alone. A negative goal is settled as Nothing before the cast, which
// would turn it into a large unsigned number.
void TableChecker::isFollowedGoal(const Subject& subject, const Rule& rule) const {
  const int goal = subject.text.empty() ? 0 : parseInt(subject.text);
  const bool daily = subject.row[rule.arguments[0]] == rule.arguments[1];
  const std::string quest = std::to_string(subject.row.number(subject.table.schema->key));
  switch (goal < 0 ? server::GoalFollowing::Nothing : server::followingOf(static_cast<uint32_t>(goal))) {
    case server::GoalFollowing::Deeds: return;
    case server::GoalFollowing::Standing:
      if (!daily) return;
      throw SourceError("the daily quest " + quest + " asks for goal " + std::to_string(goal) +
                        ", which follows from what the player has, not from the deeds of a day");
    case server::GoalFollowing::Nothing: break;
  }
  throw SourceError("the quest " + quest + " asks for goal " + std::to_string(goal) +
                    ", which the server never counts");
}

// The two misses differ: an unknown table throws, as the rule is wrong, while an unknown key gives
// nullptr, which namesNoRow and endsChain take as an ordinary answer.
const Row* TableChecker::findRow(std::string_view table, int key) const {
  const auto rows = rowsByKey_.find(table);
  if (rows == rowsByKey_.end()) throw SourceError("there is no table '" + std::string(table) + "'");
  const auto found = rows->second.find(key);
  return found == rows->second.end() ? nullptr : found->second;
}

void TableChecker::requireRow(std::string_view table, int key) const {
  if (!findRow(table, key)) throw SourceError(std::string(table) + " has no row " + std::to_string(key));
}

// The row fills in the formulas of the pattern, so one rule can lead each row to a different
// armature. The armatures have to be in the build before the check runs.
const ArmatureSummary& TableChecker::armatureOf(const Row& row, std::string_view filePattern) const {
  const std::string path = expandFor(row, filePattern);
  const auto found = build_.armatures.find(path);
  if (found == build_.armatures.end()) throw SourceError("nothing makes the armature " + path);
  return found->second;
}

}  // namespace assetbuild::tables
