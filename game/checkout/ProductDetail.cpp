/*
 * Puts a product's picture on an image, clear without a sprite.
 */
#include "game/checkout/ProductDetail.h"

#include "engine/ui/Image.h"

namespace game {

void ProductPicture::ShowOn(eng::Image& image) const {
  image.sprite = sprite;
  image.color = empty() ? eng::Color::Clear() : color;
}

}  // namespace game
