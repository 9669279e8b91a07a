#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Classes/config/TableList.h"
#include "engine/base/Geometry.h"

namespace velmora {

class Factory;

/// The base of every row of a configuration table.
///
/// A loaded record is read-only and lives as long as the process, so a plain pointer to it may be kept anywhere, also
/// across a logout, which loads the tables again.
class BaseCfg {
 public:
  /// The value of the table's key column.
  int getId() const { return id_; }
  void setId(int id) { id_ = id; }

 private:
  int id_ = 0;
};

/// The kinds of column: the type of the field, and the type in which its getter returns it.
namespace column {

template <class FieldType, class ResultType = const FieldType&>
struct Kind {
  using Field = FieldType;
  using Result = ResultType;
};

struct Int : Kind<int, int> {};
struct Float : Kind<float, float> {};
struct Date : Kind<int, int> {};  ///< The low 32 bits of the date.
struct Text : Kind<std::string> {};
struct IntList : Kind<std::vector<int>> {};
struct IntList2 : Kind<std::vector<std::vector<int>>> {};
struct TextList : Kind<std::vector<std::string>> {};
struct Point : Kind<engine::Vec2> {};

}  // namespace column
}  // namespace velmora

// clang-format off

/// Defines the record class of a table from its list VELMORA_COLUMNS_<Table>, and names the table's key column.
/// An entry X(Kind, name, Name) of the list gives the record `getName` and `setName`, and has the loader fill the field
/// from the attribute "name". A column called "id" is the base's id and stands in no list.
#define VELMORA_RECORD(Table, key)                       \
  class Table##Cfg : public BaseCfg {                    \
   public:                                               \
    static constexpr TableId kTable = TableId::Table;    \
    static constexpr std::string_view kKeyColumn = #key; \
    VELMORA_COLUMNS_##Table(VELMORA_ACCESSORS)           \
   private:                                              \
    friend class Factory;                                \
    VELMORA_COLUMNS_##Table(VELMORA_FIELD)               \
  }

#define VELMORA_ACCESSORS(Kind, name, Name)                  \
  column::Kind::Result get##Name() const { return name##_; } \
  void set##Name(column::Kind::Field value) { name##_ = std::move(value); }

#define VELMORA_FIELD(Kind, name, Name) column::Kind::Field name##_{};

/// The 27 stats in the order of their attribute kinds. Chances, per cents and resistances are in 1/10000.
#define VELMORA_STAT_COLUMNS(X) \
  X(Int, hp, Hp) \
  X(Int, attack, Attack) \
  X(Int, defence, Defence) \
  X(Int, hit, Hit) \
  X(Int, dodge, Dodge) \
  X(Int, crit, Crit) \
  X(Int, tough, Tough) \
  X(Int, counter, Counter) \
  X(Int, damageup, Damageup) \
  X(Int, damagedown, Damagedown) \
  X(Int, hppercent, Hppercent) \
  X(Int, attackpercent, Attackpercent) \
  X(Int, defencepercent, Defencepercent) \
  X(Int, damageup_percent, Damageup_percent) \
  X(Int, damagedown_percent, Damagedown_percent) \
  X(Int, ignoredefence, Ignoredefence) \
  X(Int, crittimes, Crittimes) \
  X(Int, counterpercent, Counterpercent) \
  X(Int, sp, Sp) \
  X(Int, floatresistance, Floatresistance) \
  X(Int, fallresistance, Fallresistance) \
  X(Int, backresistance, Backresistance) \
  X(Int, hurtresistance, Hurtresistance) \
  X(Int, brandresistance, Brandresistance) \
  X(Int, controlresistance, Controlresistance) \
  X(Int, dotresistance, Dotresistance) \
  X(Int, otherresistance, Otherresistance)

// clang-format on
