// The bot's plan of each story level, one file per level.
#pragma once

#include "app/bot/LevelPlan.h"

namespace app::bot {

LevelPlan Level1Plan();
LevelPlan Level2Plan();
LevelPlan Level3Plan();
LevelPlan Level4Plan();
LevelPlan Level5Plan();
LevelPlan Level6Plan();
LevelPlan Level7Plan();
LevelPlan Level8Plan();
LevelPlan Level9Plan();

}  // namespace app::bot
