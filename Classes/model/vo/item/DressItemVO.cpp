/*
 * Stores battle power computed from the virtual total, so overrides count.
 */
#include "Classes/model/vo/item/DressItemVO.h"

namespace velmora {

uint32_t DressItemVO::calPower() { return power_ = getTotalAttribute().calPower(); }

}  // namespace velmora
