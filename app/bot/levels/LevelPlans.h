// The bot's plan of each story level, one file per level.
#pragma once

#include "app/bot/LevelPlan.h"

namespace app::bot {

LevelPlan Level1Plan();
LevelPlan Level2Plan();
LevelPlan Level4Plan();

}  // namespace app::bot
