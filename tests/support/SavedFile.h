#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct sqlite3;

namespace test {

/// A stand-in server's SQLite file, opened beside it while it is down (`TestServer::kill`), to change it as a disk or a
/// careless hand would.
class SavedFile {
 public:
  explicit SavedFile(const std::string& path);
  ~SavedFile();
  SavedFile(const SavedFile&) = delete;
  SavedFile& operator=(const SavedFile&) = delete;

  void execute(const std::string& sql);
  /// With the bytes bound to its one parameter.
  void execute(const std::string& sql, const std::string& bytes);
  /// The names of the tables that the server made.
  std::vector<std::string> tables();
  /// The indexes of the tables, each with where its first page lies in the file.
  struct Index {
    std::string name;
    int64_t offset;
  };
  std::vector<Index> indexes();
  /// The saved state of the account's role, as stored; empty when it has none.
  std::string stateOf(const std::string& account);
  void setState(const std::string& account, const std::string& state);
  /// The saved state of the team of that id, as stored; empty when there is none.
  std::string teamStateOf(uint64_t teamId);
  /// The state of the account's role with a length whose bytes were never written: what a cut write leaves.
  void cutShort(const std::string& account);

 private:
  sqlite3* connection_ = nullptr;
};

}  // namespace test
