/*
 * Holds the one shared configuration, created with its defaults on first use.
 */
#include "Classes/base/AppConf.h"

namespace velmora {

AppConf& appConf() {
  static AppConf conf;
  return conf;
}

}  // namespace velmora
