// Registers the audio components that scene data may create.
#pragma once

namespace eng::data {
class ComponentRegistry;
}

namespace eng {

void RegisterAudioTypes(eng::data::ComponentRegistry& registry);

}  // namespace eng
