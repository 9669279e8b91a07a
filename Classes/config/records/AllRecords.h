#pragma once

// Every record class, for the code that treats all tables alike. Features include only the group that they read.

#include "Classes/config/records/ActivityRecords.h"
#include "Classes/config/records/DailyRecords.h"
#include "Classes/config/records/ForgeRecords.h"
#include "Classes/config/records/ItemRecords.h"
#include "Classes/config/records/ModeRecords.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/config/records/ShopRecords.h"
#include "Classes/config/records/SkillRecords.h"
#include "Classes/config/records/StoryRecords.h"
#include "Classes/config/records/SystemRecords.h"
