#include "Classes/config/CfgTable.h"

#include "Classes/config/BaseCfg.h"

namespace velmora {

void CfgIndex::reserve(size_t count) { rows_.reserve(count); }

void CfgIndex::insert(const BaseCfg& row) { rows_.insert_or_assign(row.getId(), &row); }

const BaseCfg* CfgIndex::find(int id) const {
  const auto found = rows_.find(id);
  return found == rows_.end() ? nullptr : found->second;
}

}  // namespace velmora
