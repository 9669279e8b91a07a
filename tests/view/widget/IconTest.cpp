/*
 * Checks that icons and name labels show what they were given last, with nothing left over from
 * the item, hero or resource before. The tests change a widget step by step through its setters
 * and look after each step for texts and for pictures by part of their name. Unknown ids serve to
 * empty a widget, and the touch tests also remove an icon while it is being pressed or tapped.
 */
#include "Classes/model/vo/hero/HeroVO.h"
#include "Classes/model/vo/item/TreasureItemVO.h"
#include "Classes/view/common/QualityColors.h"
#include "Classes/view/common/widget/Armature.h"
#include "Classes/view/common/widget/icon/AvatarIcon.h"
#include "Classes/view/common/widget/icon/AvatarIconRole.h"
#include "Classes/view/common/widget/icon/ItemIcon.h"
#include "Classes/view/common/widget/icon/ResIcon.h"
#include "Classes/view/common/widget/label/HeroLabel.h"
#include "Classes/view/common/widget/label/ItemLabel.h"
#include "engine/armature/Armature.h"
#include "engine/core/Services.h"
#include "tests/view/widget/WidgetTest.h"

namespace velmora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using IconTest = WidgetTest;

// The suffix counts the steps above the first quality of a band: 6 gives "+2", so its band starts
// at 4, and 15 gives "+4" in the band that starts at 11. Numbers outside 1..15 fall into band 0
// without a suffix.
TEST(QualityColorsTest, HeroQualitiesFallIntoBands) {
  const struct {
    int quality;
    int band;
    const char* suffix;
  } cases[] = {{-1, 0, ""}, {0, 0, ""},    {1, 1, ""},  {2, 2, ""},    {3, 2, "+1"}, {6, 3, "+2"},
               {7, 4, ""},  {10, 4, "+3"}, {11, 5, ""}, {15, 5, "+4"}, {16, 0, ""}};
  for (const auto& [quality, band, suffix] : cases) {
    EXPECT_EQ(getHeroQualityBand(quality), band) << quality;
    EXPECT_EQ(getNameWithHeroQuality(quality), suffix) << quality;
  }
  EXPECT_EQ(getColorWithHeroQuality(6), Color(82, 188, 255));
  // Heroes and items have separate scales: the 6 that is coloured for a hero is plain white for an
  // item.
  EXPECT_EQ(getColorWithItemQuality(6), Color::kWhite);
}

TEST_F(IconTest, AnItemIconShowsAnItemAndDropsItWhenRefilled) {
  const auto treasure = engine::makeHandle<TreasureItemVO>();
  treasure->setCid(kDraught);
  treasure->setQuality(5);
  treasure->setLevel(7);
  treasure->setAwakeLevel(2);
  ItemIcon* icon = show(ItemIcon::create(), {{"num", "1"}, {"selected", "true"}});
  // Looks the armature up afresh on each call, so that it holds no pointer across a change of the
  // icon's data.
  const auto selection = [&] {
    return game_.findEvery<Armature>(icon).at(0)->getRenderer()->getAnimation()->getCurrentMovementId();
  };
  icon->setData(treasure);
  // Neither the level nor an amount of 1 shows by default; the two switches below bring out "+7"
  // and "1".
  EXPECT_THAT(texts(icon), IsEmpty());
  icon->setShowLevel(true);
  icon->setNumSwitch(false);
  EXPECT_THAT(texts(icon), testing::UnorderedElementsAre("+7", "1"));
  EXPECT_TRUE(picture(icon, "iconframe_orange_l") && picture(icon, "star_11"));
  EXPECT_EQ(selection(), "Selected_orange");

  icon->setSize(IconSize::Small);
  EXPECT_FALSE(picture(icon, "iconframe"));
  EXPECT_FLOAT_EQ(picture(icon, "item/1003")->getBoundingBox().size.width, 54);

  icon->setCid(kUnknown);
  // The amount belongs to the icon and stays, while level, star, picture and the selection's
  // colour came from the item and go with it.
  EXPECT_THAT(texts(icon), ElementsAre("1"));
  EXPECT_TRUE(picture(icon, "iconbg_empty_m"));
  EXPECT_FALSE(picture(icon, "item/") || picture(icon, "star_11"));
  EXPECT_EQ(selection(), "Selected_white");
}

TEST_F(IconTest, TheFloatingCardTellsOfTheCurrentItemWhileTheIconIsHeld) {
  ResIcon* icon = show(ResIcon::create(), {{"ressize", "large"}, {"restype", "props"}});
  icon->setTipsType(TipsType::Floating);
  icon->setResData(CommonResourceType::Item, kTea, 3);
  // Only the id changes here, after the data was set for tea, so the card must read the id at the
  // time of the press.
  icon->setResObject(kDraught);
  EXPECT_FALSE(game_.shows("detail_name"));

  game_.press({500, 300});
  EXPECT_EQ(game_.text("detail_name"), "Scholar's Draught");
  EXPECT_THAT(game_.text("detail_desc"), testing::HasSubstr("1500"));
  // The icon's top is at 348 and the card is 220 high: it rises into 40 % of the room above.
  const float room = engine::director().getWinSize().height - 348 - 220;
  EXPECT_FLOAT_EQ(game_.find("detail_name")->getWidgetParent()->getWorldBoundingBox().getMinY(), 348 + room * 0.4f);
  game_.shot("item-card");
  // Sliding off the icon hides the card although the finger is still down.
  game_.moveTo({700, 300});
  EXPECT_FALSE(game_.shows("detail_name"));
  game_.release();

  game_.press({500, 300});
  EXPECT_TRUE(game_.shows("detail_name"));
  // The icon goes while it is held: it must take its card along, and the release that follows has
  // to cope without it.
  icon->removeFromParent();
  EXPECT_FALSE(game_.shows("detail_name"));
  game_.release();
}

TEST_F(IconTest, ATapIntroducesTheResourceUnlessTheIconHasACallback) {
  ResIcon* icon = show(ResIcon::create(), {{"ressize", "large"}, {"restype", "props"}, {"resobj", "2"}});
  icon->setTipsType(TipsType::Intro);
  // True only if the tap opened the introduction with that name and a tap in the corner closed it
  // again. The waits give the panel time to open and close.
  const auto introduces = [&](std::string_view name) {
    game_.tap(icon);
    game_.wait(0.5f);
    const bool shown = game_.shows("item_intro") && game_.showsText(name);
    if (shown) game_.shot("item-intro");
    game_.tap(Vec2(20, 20));
    game_.wait(0.5f);
    return shown && !game_.shows("item_intro");
  };
  EXPECT_TRUE(introduces("Diamonds"));
  icon->setResData(CommonResourceType::Item, kUnknown, 1);
  EXPECT_FALSE(introduces(""));
  // The kind set by the last `setResData` still holds, so a known id alone is enough to make the
  // icon tappable again.
  icon->setResObject(kTea);
  EXPECT_TRUE(introduces("Herbal Tea"));

  // The callback replaces the introduction and removes the icon in the middle of its own tap. From
  // then on `icon` must not be used, which is why the last check searches the scene instead.
  dynamic_cast<ItemIcon&>(*icon->getIcon()).setCallfunc([&](ItemIcon*) { icon->removeFromParent(); });
  EXPECT_FALSE(introduces("Herbal Tea"));
  EXPECT_THAT(game_.findEvery<ResIcon>(), IsEmpty());
}

TEST_F(IconTest, AResourceIconChangesItsKindEvenWhenTheNumbersStay) {
  ResIcon* icon = show(ResIcon::create(), {{"ressize", "small"}});
  icon->setResData(CommonResourceType::Item, 1, 5);
  // Id 1 and amount 5 stay the same and only the kind differs, so a refresh that compared just the
  // numbers would leave the item's picture and frame standing.
  icon->setResType(CommonResourceType::Property);
  EXPECT_THAT(texts(icon), ElementsAre("5"));
  // The dot ends the id, so that a picture such as property/10 cannot match.
  EXPECT_EQ(picture(icon, "property/1.")->getWorldBoundingBox(), icon->getWorldBoundingBox());
  EXPECT_FALSE(picture(icon, "iconframe") || picture(icon, "iconbg"));

  icon->setResObject(kUnknown);
  EXPECT_FALSE(picture(icon, "property/"));
  // Set while no hero is shown; the icon has to remember it until the hero arrives.
  icon->showStaticHeroStar(true);
  icon->setResData(CommonResourceType::Hero, kAren, 5);
  EXPECT_TRUE(picture(icon, "head/10001") && picture(icon, "star_11"));
  icon->setResType(CommonResourceType::Pack);
  // Matches a picture of whatever name: a pack draws none, although the hero's id is still set.
  EXPECT_FALSE(picture(icon, ".png"));
}

TEST_F(IconTest, AvatarsFollowQualityAndVipAndForgetAHeroThatIsReplaced) {
  // The quality's name is read in spite of the space inside it.
  AvatarIcon* hero = show(AvatarIcon::create(), {{"cid", "10001"}, {"quality", "Purple _3"}, {"iconsize", "small"}});
  EXPECT_EQ(picture(hero, "iconframe_purple_m")->getWorldBoundingBox().size, Size(54, 54));
  AvatarIconRole* player = show(AvatarIconRole::create(), {{"cid", "10001"}, {"vip", "3"}});
  EXPECT_TRUE(picture(player, "head_frame_3") && picture(player, "head/10001"));
  EXPECT_THAT(texts(player), ElementsAre("3"));

  hero->setCid(kUnknown);
  player->setHeroCID(kUnknown);
  player->setVIP(0);
  EXPECT_FALSE(picture(hero, "head/") || picture(player, "head/") || picture(player, "VIP"));
}

TEST_F(IconTest, NameLabelsShowWhatTheyWereGivenLast) {
  const auto item = engine::makeHandle<BaseItemVO>();
  item->setCid(kDraught);
  item->setQuality(5);
  ItemLabel* itemName = ItemLabel::create(kTea);
  itemName->setData(item);
  EXPECT_EQ(itemName->getTextColor(), getColorWithItemQuality(5));
  // The label was created with this same id, so a comparison with that first id would wrongly keep
  // the draught's name.
  itemName->setCid(kTea);
  EXPECT_EQ(itemName->getString(), "Herbal Tea");
  itemName->setCid(kUnknown);
  EXPECT_EQ(itemName->getString(), "");

  const auto hero = engine::makeHandle<HeroVO>();
  hero->setHeroId(kAren);
  hero->setQuality(HeroQualityEnum::Blue2);
  HeroLabel* heroName = HeroLabel::create(kAren);
  heroName->setData(hero);
  EXPECT_EQ(heroName->getString(), "Aren+2");
  // The hero is the same, but an id alone carries no quality, so the "+2" of the earlier data must
  // go.
  heroName->setCid(kAren);
  EXPECT_EQ(heroName->getString(), "Aren");
}

}  // namespace
}  // namespace velmora
