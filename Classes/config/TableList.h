#pragma once

#include <cstddef>

/// Every configuration table. Table T is the file "T.xml" of the archive and holds records of the class TCfg, whose
/// columns are listed in the header of `records/` that is named beside it.
// clang-format off
#define VELMORA_TABLES(X) \
  X(Activity)               /* ActivityRecords.h */ \
  X(Area)                   /* StoryRecords.h */ \
  X(AreaZone)               /* StoryRecords.h */ \
  X(Arena)                  /* ModeRecords.h */ \
  X(ArenaReward)            /* ModeRecords.h */ \
  X(ArenaRole_ai)           /* ModeRecords.h */ \
  X(Attribute)              /* RoleRecords.h */ \
  X(BossBossshow)           /* ModeRecords.h */ \
  X(BossReward)             /* ModeRecords.h */ \
  X(BossBoss_hp)            /* ModeRecords.h */ \
  X(BossHurtreward)         /* ModeRecords.h */ \
  X(Broadcast)              /* SystemRecords.h */ \
  X(Channel)                /* SystemRecords.h */ \
  X(CheckinSignin)          /* DailyRecords.h */ \
  X(CheckinTotalsignin)     /* DailyRecords.h */ \
  X(CheckinSevenonlineday)  /* DailyRecords.h */ \
  X(CheckinGarden)          /* DailyRecords.h */ \
  X(CheckinGardenreward)    /* DailyRecords.h */ \
  X(Defend)                 /* ModeRecords.h */ \
  X(Dialogue)               /* StoryRecords.h */ \
  X(Errorcode)              /* SystemRecords.h */ \
  X(Escort)                 /* ModeRecords.h */ \
  X(EscortReward)           /* ModeRecords.h */ \
  X(EscortInvestigation)    /* ModeRecords.h */ \
  X(ExpLv)                  /* RoleRecords.h */ \
  X(Face)                   /* SystemRecords.h */ \
  X(Find)                   /* ActivityRecords.h */ \
  X(FindEvent)              /* ActivityRecords.h */ \
  X(Gacha)                  /* ShopRecords.h */ \
  X(GachaLink)              /* ShopRecords.h */ \
  X(Gameoption)             /* SystemRecords.h */ \
  X(GoldenhandGolden)       /* ShopRecords.h */ \
  X(Hotpot)                 /* ActivityRecords.h */ \
  X(HotpotFood)             /* ActivityRecords.h */ \
  X(Item)                   /* ItemRecords.h */ \
  X(ItemSource)             /* ItemRecords.h */ \
  X(ItemEquipment)          /* ItemRecords.h */ \
  X(ItemEquipmentpieces)    /* ItemRecords.h */ \
  X(ItemTreasure)           /* ItemRecords.h */ \
  X(ItemStrengthen)         /* ForgeRecords.h */ \
  X(ItemUpgrade)            /* ForgeRecords.h */ \
  X(ItemImprove)            /* ForgeRecords.h */ \
  X(ItemExtra)              /* ForgeRecords.h */ \
  X(ItemExtravalue)         /* ForgeRecords.h */ \
  X(ItemGem)                /* ForgeRecords.h */ \
  X(ItemWake)               /* ForgeRecords.h */ \
  X(ItemSlot)               /* ItemRecords.h */ \
  X(Luafunc)                /* SystemRecords.h */ \
  X(Mail)                   /* DailyRecords.h */ \
  X(Monster)                /* RoleRecords.h */ \
  X(MonsterBase)            /* RoleRecords.h */ \
  X(Msgmap)                 /* SystemRecords.h */ \
  X(Name)                   /* SystemRecords.h */ \
  X(NameName_girl)          /* SystemRecords.h */ \
  X(NameName_boy)           /* SystemRecords.h */ \
  X(Newbie)                 /* StoryRecords.h */ \
  X(Npc)                    /* StoryRecords.h */ \
  X(NpcHead)                /* StoryRecords.h */ \
  X(NpcFace)                /* StoryRecords.h */ \
  X(Openfun)                /* StoryRecords.h */ \
  X(OperationCollect)       /* ActivityRecords.h */ \
  X(OperationLevel)         /* ActivityRecords.h */ \
  X(OperationRank)          /* ActivityRecords.h */ \
  X(OperationDouble)        /* ActivityRecords.h */ \
  X(OperationTime)          /* ActivityRecords.h */ \
  X(OperationExtradrop)     /* ActivityRecords.h */ \
  X(Pack)                   /* ItemRecords.h */ \
  X(Property)               /* ItemRecords.h */ \
  X(Question)               /* ActivityRecords.h */ \
  X(Role)                   /* RoleRecords.h */ \
  X(RoleStar)               /* RoleRecords.h */ \
  X(RoleQuality)            /* RoleRecords.h */ \
  X(RoleStuff)              /* RoleRecords.h */ \
  X(RoleLeaderskill)        /* RoleRecords.h */ \
  X(Roledisplay)            /* RoleRecords.h */ \
  X(Scene)                  /* StoryRecords.h */ \
  X(Skill)                  /* SkillRecords.h */ \
  X(SkillUpgrade)           /* SkillRecords.h */ \
  X(SkillStatus)            /* SkillRecords.h */ \
  X(Soul)                   /* RoleRecords.h */ \
  X(SoundoptionBg)          /* SystemRecords.h */ \
  X(SoundoptionSound)       /* SystemRecords.h */ \
  X(StoreTotal)             /* ShopRecords.h */ \
  X(StoreRefresh)           /* ShopRecords.h */ \
  X(Store)                  /* ShopRecords.h */ \
  X(StoreArenastore)        /* ShopRecords.h */ \
  X(Task)                   /* DailyRecords.h */ \
  X(TaskValue_reward)       /* DailyRecords.h */ \
  X(TeambattleJar)          /* ModeRecords.h */ \
  X(Text)                   /* SystemRecords.h */ \
  X(TipsBattle)             /* SystemRecords.h */ \
  X(Tower)                  /* ModeRecords.h */ \
  X(Vip)                    /* ShopRecords.h */
// clang-format on

namespace velmora {

#define VELMORA_DECLARE(Table) class Table##Cfg;
VELMORA_TABLES(VELMORA_DECLARE)
#undef VELMORA_DECLARE

enum class TableId {
#define VELMORA_ENUMERATE(Table) Table,
  VELMORA_TABLES(VELMORA_ENUMERATE)
#undef VELMORA_ENUMERATE
      Count
};

inline constexpr size_t kTableCount = static_cast<size_t>(TableId::Count);

}  // namespace velmora
