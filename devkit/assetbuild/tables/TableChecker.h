/*
 * Declares the checker that turns a rule line into a Rule, the name in it into a Test, and calls
 * that test with a Subject for each picked part of a cell. The checker keeps references and
 * pointers into the tables and the build, so both have to outlive it, and the rows must not move
 * while it is in use.
 */
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "devkit/assetbuild/frame/Build.h"
#include "devkit/assetbuild/tables/Table.h"

namespace assetbuild::tables {

/// Applies the `?` rules of every table, and reports each row that breaks one. docs/tables.md lists the rules.
class TableChecker {
 public:
  TableChecker(const Tables& tables, Build& build);

  void checkAll();

 private:
  /// `? COLUMNS TEST ARGUMENT... [if COLUMN=VALUE]`
  struct Rule {
    // Kept with their steps, as in "goals.*.1"; columnOf cuts out the column.
    std::vector<std::string> selectors;
    std::string test;
    std::vector<std::string> arguments;
    // Empty when the rule has no condition and so applies to each row.
    std::string conditionColumn;
    std::string conditionValue;
  };

  /// What a rule is looking at: a cell, or the part of it that a selector picks.
  struct Subject {
    // References and views, good for one call of a test: the text belongs to a list that applyRule
    // drops afterwards.
    const Table& table;
    const Row& row;
    std::string_view column;
    std::string_view text;
  };

  using Test = void (TableChecker::*)(const Subject&, const Rule&) const;

  static Rule parseRule(const Table& table, std::string_view text);
  static Test findTest(const Rule& rule);
  void checkKeys(const Table& table);
  void applyRule(const Table& table, const Rule& rule);

  void namesRow(const Subject& subject, const Rule& rule) const;
  void namesNoRow(const Subject& subject, const Rule& rule) const;
  void isRewardList(const Subject& subject, const Rule& rule) const;
  void isReward(const Subject& subject, const Rule& rule) const;
  void namesFile(const Subject& subject, const Rule& rule) const;
  void hasLength(const Subject& subject, const Rule& rule) const;
  void hasAtMost(const Subject& subject, const Rule& rule) const;
  void hasWidth(const Subject& subject, const Rule& rule) const;
  void isWithin(const Subject& subject, const Rule& rule) const;
  void endsChain(const Subject& subject, const Rule& rule) const;
  void namesArmature(const Subject& subject, const Rule& rule) const;
  void namesMovement(const Subject& subject, const Rule& rule) const;
  void countsHits(const Subject& subject, const Rule& rule) const;
  void isFollowedGoal(const Subject& subject, const Rule& rule) const;

  const Row* findRow(std::string_view table, int key) const;
  void requireRow(std::string_view table, int key) const;
  const ArmatureSummary& armatureOf(const Row& row, std::string_view filePattern) const;

  const Tables& tables_;
  Build& build_;
  // By table name, then by key. The names are views of the keys in tables_.
  std::map<std::string_view, std::map<int, const Row*>> rowsByKey_;
};

}  // namespace assetbuild::tables
