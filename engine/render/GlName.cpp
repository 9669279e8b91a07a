/*
 * Stamps each GL name with the number of its context, so that one left from an earlier context
 * reads as 0 and `reset` does not delete it in the current one.
 */
#include "engine/render/GlName.h"

namespace engine {
namespace {

uint32_t contextsMade = 0;
/// 0 while there is none.
uint32_t currentContext = 0;

}  // namespace

void GlName::reset(unsigned name, Deleter deleter) {
  if (get() != 0) deleter_(name_);
  name_ = name;
  deleter_ = deleter;
  context_ = currentContext;
}

unsigned GlName::get() const { return context_ == currentContext ? name_ : 0; }

void GlName::contextCreated() { currentContext = ++contextsMade; }

void GlName::contextDestroyed() { currentContext = 0; }

bool GlName::hasContext() { return currentContext != 0; }

}  // namespace engine
