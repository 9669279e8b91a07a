#pragma once

#include <cstdint>
#include <string>

#include "Classes/model/vo/ItemTypeEnum.h"
#include "Classes/model/vo/hero/HeroQualityEnum.h"
#include "engine/scene/Node.h"

namespace engine {
class Label;
}

namespace velmora {

class RichLabel;

/// A name inside rich text, in the style of the text and the colour of its quality.
class RichLabelName : public engine::Node {
 public:
  /// The picture form shows nothing and takes no room.
  enum class Type { Name = 0, Image = 1 };

  using Node::init;
  bool init(const RichLabel* owner, Type type);

 protected:
  void showName(const std::string& name);
  void showColor(engine::Color color);

 private:
  engine::Label* label_ = nullptr;
};

class RichLabelHero : public RichLabelName {
 public:
  static RichLabelHero* create(const RichLabel* owner, Type type) { return engine::make<RichLabelHero>(owner, type); }

  /// Takes name and quality from the player's hero, if there is one with that id.
  void setId(uint32_t heroId);
  /// Empty for a hero that the table lacks.
  void setCid(uint32_t cid);
  void setQuality(HeroQualityEnum quality);
};

class RichLabelItem : public RichLabelName {
 public:
  static RichLabelItem* create(const RichLabel* owner, Type type) { return engine::make<RichLabelItem>(owner, type); }

  /// Takes name and quality from the player's item, if there is one with that entity id.
  void setId(uint64_t entityId);
  /// Empty for an item that the table lacks.
  void setCid(uint32_t cid);
  void setQuality(ItemQualityEnum quality);
};

}  // namespace velmora
