/*
 * Start runs Local, which strips the folders from the name of the image widget's sprite, has
 * loadSp look for that name under the current language's folder, and replaces the sprite only when
 * one is found.
 */
#include "ui/local_image.h"

#include <string>

#include "platform/component_registry.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/resources.h"
#include "platform/ui.h"
#include "ui/local_controller.h"

PF_REGISTER_COMPONENT(LocalImage)

namespace {
// The picture's own name: a resource name without its folders.
std::string_view BaseName(std::string_view resource) {
  // Folders are dropped so that a name such as "Localization/english/title" can be looked up again
  // under another language; here it gives "title".
  std::size_t slash = resource.rfind('/');
  return slash == std::string_view::npos ? resource : resource.substr(slash + 1);
}
}  // namespace

void LocalImage::Start() { Local(); }

std::shared_ptr<pf::Sprite> LocalImage::loadSp(std::string_view spriteName) const {
  if (!Single<LocalController>::Instance() || spriteName.empty()) return nullptr;
  const std::string name = "Localization/" +
                           std::string(LTypeName(Single<LocalController>::Get().lType)) + "/" +
                           std::string(spriteName);
  // Most pictures have no localised form: only ask for one that exists.
  if (!pf::ResolveResource(name, {".svg", ".png", ".jpg", ".jpeg"})) return nullptr;
  return pf::Sprite::LoadResource(name);
}

void LocalImage::Local() {
  image_ = gameObject().GetComponent<pf::Image>();
  if (!image_ || !image_->sprite) return;
  rect_ = image_->rectTransform();
  std::shared_ptr<pf::Sprite> localised = loadSp(BaseName(image_->sprite->name()));
  if (!localised) return;
  image_->sprite = localised;
  // A missing rectangle only skips the resizing; the sprite has been replaced by then.
  if (ResetSize && rect_) rect_->SetSize(localised->nativeSize());
  pf::LogInfo(LTypeName(Single<LocalController>::Get().lType));
}
