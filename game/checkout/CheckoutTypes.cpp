// Registers the product catalogue, its records and the shelves' product rows.
#include "game/checkout/CheckoutTypes.h"

#include "engine/data/Registry.h"
#include "game/checkout/ProductManager.h"
#include "game/checkout/ProductRow.h"

namespace game {

namespace {

void RegisterCatalogue(eng::data::ComponentRegistry& registry) {
  registry.Enum<ProductId>({{ProductId::P1, "P1"},
                            {ProductId::P2, "P2"},
                            {ProductId::P3, "P3"},
                            {ProductId::P4, "P4"},
                            {ProductId::P5, "P5"},
                            {ProductId::P6, "P6"},
                            {ProductId::P7, "P7"},
                            {ProductId::P8, "P8"},
                            {ProductId::P9, "P9"}});
  registry.Record<ProductPicture>("ProductPicture")
      .Field("sprite", &ProductPicture::sprite)
      .Field("color", &ProductPicture::color);
  registry.Record<ProductDetail>("ProductDetail")
      .Field("p_name", &ProductDetail::p_name)
      .Field("p_Id", &ProductDetail::p_Id)
      .Field("price", &ProductDetail::price)
      .Field("p_Image", &ProductDetail::p_Image)
      .Field("p_3D_Object", &ProductDetail::p_3D_Object);
  registry.Register<ProductManager>("ProductManager").Field("productDetail", &ProductManager::productDetail);
  registry.Register<ProductRow>("ProductRow")
      .Field("product", &ProductRow::product)
      .Field("count", &ProductRow::count)
      .Field("spacing", &ProductRow::spacing);
}

}  // namespace

void RegisterCheckoutTypes(eng::data::ComponentRegistry& registry) { RegisterCatalogue(registry); }

}  // namespace game
