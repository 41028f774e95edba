#pragma once
// A text resource that a scene or prefab file names in a field
// ("data": "Data/level"): the whole file, read once when the file is built.
#include <memory>
#include <string>
#include <string_view>

class TextAsset {
 public:
  explicit TextAsset(std::string text) : text_(std::move(text)) {}

  // The text resource "name"; nullptr when there is none.
  static std::shared_ptr<TextAsset> LoadResource(std::string_view name);

  const std::string& text() const { return text_; }

 private:
  std::string text_;
};
