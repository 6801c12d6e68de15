// Builds a component the way a scene file would: by its registered name, with fields read from
// JSON. Registration tests use it to check that every scene field reaches its member.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/data/Registry.h"

namespace test {

// A component of the registered type `name` with the fields in `fields` read into it; null
// (and a test failure) when the type or a field is unknown or a value does not read.
template <class T>
std::unique_ptr<T> BuildRegistered(const eng::data::ComponentRegistry& registry, const char* name,
                                   const char* fields) {
  const eng::data::TypeInfo* info = registry.Find(name);
  if (!info || !info->create) {
    ADD_FAILURE() << name << " is not registered";
    return nullptr;
  }
  std::unique_ptr<eng::Component> made = info->create();
  eng::data::ReadContext ctx("scene.json");
  const eng::data::Json values = eng::data::Json::parse(fields);
  bool ok = true;
  for (auto it = values.begin(); it != values.end(); ++it) {
    auto field = info->fields.find(it.key());
    if (field == info->fields.end()) {
      ADD_FAILURE() << name << " has no field " << it.key();
      ok = false;
      continue;
    }
    ok = field->second(*made, it.value(), ctx) && ok;
  }
  for (const auto& error : ctx.errors()) ADD_FAILURE() << error.Text();
  auto* typed = dynamic_cast<T*>(made.get());
  if (!ok || !typed) return nullptr;
  made.release();
  return std::unique_ptr<T>(typed);
}

}  // namespace test
