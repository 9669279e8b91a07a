#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace server {

namespace saved {
class Player;
}

/// The server's SQLite file. Every write is committed when it returns. Failures throw std::runtime_error.
class Database {
 public:
  explicit Database(const std::string& path);

  /// Gives a player without an id the next one.
  void save(saved::Player& player);
  std::optional<saved::Player> load(uint64_t id);
  /// 0 when there is none.
  uint64_t findByAccount(const std::string& account, uint32_t zone);
  uint64_t findByName(const std::string& name);
  /// Every saved player, in the order of their ids.
  std::vector<saved::Player> loadAll();

  /// The zone that the tag service remembers for an account, or 0.
  uint32_t getTag(const std::string& account);
  void setTag(const std::string& account, uint32_t zone);

 private:
  class Statement;

  std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection_;
};

}  // namespace server
