// The UI components, their fields, enumerations and scene-callable methods, as scene data names them.
#include "engine/ui/UiTypes.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FitToText.h"
#include "engine/ui/Image.h"
#include "engine/ui/MovementStick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace eng {

namespace {

// The fields that Image and Text share through Graphic. The builder comes back by reference, so
// the caller can go on chaining its own fields.
template <class T>
data::TypeBuilder<T>& GraphicFields(data::TypeBuilder<T>& type) {
  return type.Field("color", &T::color).Field("raycastTarget", &T::raycastTarget);
}

// The same for the controls derived from Selectable, Button and Toggle. The pressed state is left
// out, as it belongs to a running press and not to scene data.
template <class T>
data::TypeBuilder<T>& SelectableFields(data::TypeBuilder<T>& type) {
  return type.Field("interactable", &T::interactable)
      .Field("targetGraphic", &T::targetGraphic)
      .Field("normalColor", &T::normalColor)
      .Field("pressedColor", &T::pressedColor)
      .Field("disabledColor", &T::disabledColor);
}

// Ties each enumerator to the text that stands for it in scene data. A new enumerator needs an
// entry here to have a name, and changing a text affects the scenes that already use it.
void RegisterEnums(data::ComponentRegistry& registry) {
  registry.Enum<RenderMode>({{RenderMode::ScreenSpace, "ScreenSpace"}, {RenderMode::WorldSpace, "WorldSpace"}});
  registry.Enum<ImageType>({{ImageType::Simple, "Simple"}, {ImageType::Filled, "Filled"}});
  registry.Enum<FillMethod>({{FillMethod::Horizontal, "Horizontal"}, {FillMethod::Vertical, "Vertical"}});
  registry.Enum<TextAnchor>({{TextAnchor::UpperLeft, "UpperLeft"},
                             {TextAnchor::UpperCenter, "UpperCenter"},
                             {TextAnchor::UpperRight, "UpperRight"},
                             {TextAnchor::MiddleLeft, "MiddleLeft"},
                             {TextAnchor::MiddleCenter, "MiddleCenter"},
                             {TextAnchor::MiddleRight, "MiddleRight"},
                             {TextAnchor::LowerLeft, "LowerLeft"},
                             {TextAnchor::LowerCenter, "LowerCenter"},
                             {TextAnchor::LowerRight, "LowerRight"}});
}

}  // namespace

void RegisterUiTypes(data::ComponentRegistry& registry) {
  RegisterEnums(registry);
  registry.Record<TextLink>("TextLink")
      .Field("id", &TextLink::id)
      .Field("start", &TextLink::start)
      .Field("length", &TextLink::length);

  registry.Register<RectTransform>("RectTransform")
      .Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("anchoredPosition", &RectTransform::anchoredPosition)
      .Field("sizeDelta", &RectTransform::sizeDelta);
  registry.Register<Canvas>("Canvas")
      .Field("renderMode", &Canvas::renderMode)
      .Field("sortingOrder", &Canvas::sortingOrder)
      .Method("SetEnabled", &Canvas::SetEnabled);
  registry.Register<CanvasGroup>("CanvasGroup")
      .Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);

  auto image = registry.Register<Image>("Image");
  GraphicFields(image)
      .Field("sprite", &Image::sprite)
      .Field("type", &Image::type)
      // In scene files "type" names the component, so the image's type is read under this key.
      .Field("imageType", &Image::type)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillAmount", &Image::fillAmount);
  registry.Register<FitToText>("FitToText").Field("text", &FitToText::text).Field("minHeight", &FitToText::minHeight);
  auto text = registry.Register<Text>("Text");
  GraphicFields(text)
      .Field("text", &Text::text)
      .Field("font", &Text::font)
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment)
      .Field("wrap", &Text::wrap)
      .Field("links", &Text::links)
      .Field("linkColor", &Text::linkColor);

  auto button = registry.Register<Button>("Button");
  SelectableFields(button).Field("onClick", &Button::onClick).Method("Press", &Button::Press);
  registry.Register<MovementStick>("MovementStick")
      .Field("knob", &MovementStick::knob)
      .Field("radius", &MovementStick::radius)
      .Field("deadZone", &MovementStick::deadZone);
  auto toggle = registry.Register<Toggle>("Toggle");
  SelectableFields(toggle)
      .Field("isOn", &Toggle::isOn)
      .Field("graphic", &Toggle::graphic)
      .Field("onValueChanged", &Toggle::onValueChanged)
      .Method("SetIsOn", &Toggle::SetIsOn);
}

}  // namespace eng
