#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Classes/base/util/Singleton.h"
#include "Classes/config/XmlMgr.h"

namespace velmora {

/// Owns the configuration tables and answers the lookups that go by name. Before `parse` every lookup finds nothing,
/// and what is not found reads as empty or 0. The records stay valid after `destroy`. Main thread only.
class CfgMgr : public Singleton<CfgMgr> {
 public:
  /// Gives a manager that has no holder an empty one.
  bool init();
  /// Loads "cfg.zip" from the configuration directory, unless this manager has loaded its tables already.
  void parse();
  /// The same from the archive at `path`.
  void parse(const std::string& path);

  XmlMgr* getXmlMgr() const { return xmlMgr_.get(); }

  std::string getErrorcodeDesc(int code) const;
  int getRequestMsgId(unsigned responseId) const;
  int getResponseMsgId(unsigned requestId) const;

  /// The value of the first option of that name.
  const std::string& getGameOption(std::string_view name) const;
  int getGameOptionInt(std::string_view name) const;
  float getGameOptionFloat(std::string_view name) const;
  std::vector<int> getGameOptionIntList(std::string_view name) const;
  std::vector<std::vector<int>> getGameOptionIntList2(std::string_view name) const;

  /// The file of a piece of music.
  std::string getSoundOptionBg(std::string_view name) const;
  /// The file of a sound effect.
  std::string getSoundOptionSound(std::string_view name) const;

  /// The first distribution channel, or null.
  const ChannelCfg* getChannelCfg() const;

 private:
  friend Singleton;

  CfgMgr() { init(); }

  std::unique_ptr<XmlMgr> xmlMgr_;
  bool parsed_ = false;
};

/// The row of the game's tables with that key, or null: `cfgRow<RoleCfg>(heroId)`.
template <class Record>
const Record* cfgRow(int id) {
  return CfgMgr::getInstance()->getXmlMgr()->find<Record>(id);
}

/// All rows of one of the game's tables, in file order.
template <class Record>
const CfgList<Record>& cfgRows() {
  return CfgMgr::getInstance()->getXmlMgr()->rows<Record>();
}

/// The first row in file order that `matches`, or null.
template <class Record, class Predicate>
const Record* cfgRowIf(Predicate matches) {
  for (const Record* row : cfgRows<Record>()) {
    if (matches(*row)) return row;
  }
  return nullptr;
}

}  // namespace velmora
