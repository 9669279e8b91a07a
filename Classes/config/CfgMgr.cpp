/*
 * Loads the configuration tables and answers lookups by id, name or message id. The tables sit in
 * an `XmlMgr` that `init` creates, so `init` has to come before `parse` and the lookups made on
 * it. A lookup without a matching row gives an empty text, 0 or null.
 */
#include "Classes/config/CfgMgr.h"

#include <utility>

#include "Classes/config/CfgUtil.h"
#include "Classes/config/records/SystemRecords.h"

namespace velmora {
namespace {

template <class Record>
const Record* rowNamed(std::string_view name) {
  return cfgRowIf<Record>([name](const Record& row) { return row.getName() == name; });
}

template <class Record>
std::string soundNamed(std::string_view name) {
  const Record* row = rowNamed<Record>(name);
  return row ? row->getSound() : std::string();
}

}  // namespace

bool CfgMgr::init() {
  // A repeated `init` keeps the manager and its tables.
  if (!xmlMgr_) xmlMgr_ = std::make_unique<XmlMgr>();
  return true;
}

void CfgMgr::parse() {
  // Both forms of `parse` share this flag, so once either has run, a later call does nothing, even
  // with another path.
  if (!std::exchange(parsed_, true)) xmlMgr_->parse();
}

void CfgMgr::parse(const std::string& path) {
  if (!std::exchange(parsed_, true)) xmlMgr_->parseArchive(path);
}

std::string CfgMgr::getErrorcodeDesc(int code) const {
  const auto* row = xmlMgr_->find<ErrorcodeCfg>(code);
  return row ? row->getDescription() : std::string();
}

int CfgMgr::getRequestMsgId(unsigned responseId) const {
  const int id = static_cast<int>(responseId);
  // Matches the msgid_s column and returns its msgid_c partner; `getResponseMsgId` goes the other
  // way.
  const auto* pair = cfgRowIf<MsgmapCfg>([id](const MsgmapCfg& row) { return row.getMsgid_s() == id; });
  return pair ? pair->getMsgid_c() : 0;
}

int CfgMgr::getResponseMsgId(unsigned requestId) const {
  const int id = static_cast<int>(requestId);
  const auto* pair = cfgRowIf<MsgmapCfg>([id](const MsgmapCfg& row) { return row.getMsgid_c() == id; });
  return pair ? pair->getMsgid_s() : 0;
}

const std::string& CfgMgr::getGameOption(std::string_view name) const {
  // Static because the caller gets a reference, which must outlive the call.
  static const std::string kAbsent;
  const auto* row = rowNamed<GameoptionCfg>(name);
  return row ? row->getValue() : kAbsent;
}

// An absent option is read as an empty text, so callers cannot tell it from one whose value is
// empty.
int CfgMgr::getGameOptionInt(std::string_view name) const { return CfgUtil::readInt(getGameOption(name)); }

float CfgMgr::getGameOptionFloat(std::string_view name) const { return CfgUtil::readFloat(getGameOption(name)); }

std::vector<int> CfgMgr::getGameOptionIntList(std::string_view name) const {
  return CfgUtil::readIntList(getGameOption(name));
}

std::vector<std::vector<int>> CfgMgr::getGameOptionIntList2(std::string_view name) const {
  return CfgUtil::readIntList2(getGameOption(name));
}

std::string CfgMgr::getSoundOptionBg(std::string_view name) const { return soundNamed<SoundoptionBgCfg>(name); }

std::string CfgMgr::getSoundOptionSound(std::string_view name) const { return soundNamed<SoundoptionSoundCfg>(name); }

const ChannelCfg* CfgMgr::getChannelCfg() const {
  const auto& channels = xmlMgr_->rows<ChannelCfg>();
  // Only the first row counts, whatever its id.
  return channels.empty() ? nullptr : channels.front();
}

}  // namespace velmora
