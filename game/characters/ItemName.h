// What a character can hold in its right hand: the customers and the twin as much as the
// player's avatar. The values are stored in scene data by name or number.
#pragma once

#include <cstdint>

namespace game {

enum class ItemName : int32_t {
  none = 0,
  Box = 1,
  Cash = 2,
  CreditCard = 3,
  Basket = 4,
  ShopingTrolly = 5,
};

}  // namespace game
