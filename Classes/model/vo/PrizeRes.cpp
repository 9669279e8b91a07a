#include "Classes/model/vo/PrizeRes.h"

#include "base.pb.h"

namespace velmora {

PrizeRes InfoUtil::proResource(const msg::Resource& resource) {
  // A type that this client does not know arrives as an absent one.
  const auto type = resource.has_type() ? static_cast<CommonResourceType>(resource.type()) : CommonResourceType::None;
  return {type, resource.object(), resource.count()};
}

}  // namespace velmora
