/*
 * Keeps a tree in which each parent owns its children and the scene owns the roots. The scene, the
 * active state and the world placement are not stored per object but found by walking up the
 * parents on each call. Operations that change the tree first fix the links and the stepper
 * counts, mark what the engine's step lists must redo, and wake or sleep the subtree last, once it
 * is in its final place. Position, rotation and scale are stored relative to the parent, and world
 * setters convert into that space.
 */
#include "platform/game_object.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/log.h"
#include "platform/scene.h"

namespace pf {
namespace {

// Turns counterclockwise for positive angles with y up: (1, 0) by 90 degrees gives (0, 1).
Vec2 Rotate(Vec2 v, float degrees) {
  float r = degrees * kDegToRad;
  float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// A scale near zero has no usable inverse; 0 keeps infinities and NaN from spreading through the
// transforms.
float SafeInverse(float v) { return std::fabs(v) > 1e-9f ? 1.0f / v : 0.0f; }

}  // namespace

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    LogError("layer " + std::to_string(layer) + " is outside 0..31 on " + Path());
    return;
  }
  if (layer != layer_) Touch();
  layer_ = layer;
}

Scene* GameObject::scene() const {
  const GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o->scene_;
}

// Every object up to the root must be active and not destroyed, and the root must belong to a
// scene. A detached tree is therefore never active.
bool GameObject::ParentChainActive() const {
  for (const GameObject* o = this; o; o = o->parent_) {
    if (!o->active_ || o->destroyed_) return false;
    if (!o->parent_) return o->scene_ != nullptr;
  }
  return false;
}

bool GameObject::activeInHierarchy() const { return ParentChainActive(); }

void GameObject::SetActive(bool active) {
  if (active_ == active) return;
  // Taken before the flag changes: under an inactive parent the flag flips but the effective state
  // does not, and then nothing is woken or put to sleep.
  bool was = activeInHierarchy();
  active_ = active;
  using Change = Scene::StepsChange;
  // Activation can add components to the step lists, which need a fresh walk to keep hierarchy
  // order. Deactivation can only remove some, so pruning is enough, and a subtree without steppers
  // affects neither.
  Scene::MarkChanged(steppers_ == 0 ? Change::None : active ? Change::Rebuild : Change::Prune);
  bool now = activeInHierarchy();
  Scene* s = scene();
  if (!s || was == now) return;
  if (now)
    s->WakeTree(*this);
  else
    s->SleepTree(*this);
}

// Takes a detached object and returns a plain pointer to it, while this object keeps the
// ownership. Waking comes last because it needs the finished parent link to reach the scene.
GameObject* GameObject::AddChild(std::unique_ptr<GameObject> child) {
  assert(child && !child->parent_ && !child->scene_);
  GameObject* raw = child.get();
  child->parent_ = this;
  children_.push_back(std::move(child));
  Scene::MarkStructureChanged();
  Scene::MarkLookupsChanged();
  raw->Touch();
  AdjustSteppers(raw->steppers_);
  Scene::MarkChanged(Scene::RebuildIf(raw->steppers_ > 0));
  if (raw->activeInHierarchy()) raw->scene()->WakeTree(*raw);
  return raw;
}

// Hands ownership to the caller; dropping the result destroys the object. It does not put the
// subtree to sleep, so SetParent compares the active state before and after. An object without an
// owner gives null.
std::unique_ptr<GameObject> GameObject::Detach() {
  std::vector<std::unique_ptr<GameObject>>* owner = nullptr;
  if (parent_)
    owner = &parent_->children_;
  else if (scene_)
    owner = &scene_->roots_;
  if (!owner) return nullptr;
  auto it = std::find_if(owner->begin(), owner->end(), [&](auto& p) { return p.get() == this; });
  std::unique_ptr<GameObject> self = std::move(*it);
  owner->erase(it);
  Scene::MarkStructureChanged();
  Scene::MarkLookupsChanged();
  Touch();
  // Must come before parent_ is cleared, as the former ancestors still count this subtree's
  // steppers.
  if (parent_) parent_->AdjustSteppers(-steppers_);
  parent_ = nullptr;
  scene_ = nullptr;
  return self;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_ && (parent || scene_)) return;
  // Moving an object under itself or its own descendant would close a loop, and every walk up the
  // parents would then run forever.
  if (parent && (parent == this || parent->IsDescendantOf(*this))) {
    LogError("cannot move " + Path() + " under its own descendant");
    return;
  }
  // The scene and the world placement are read now, because Detach cuts the links they are worked
  // out from.
  Scene* s = scene();
  if (!s && parent) s = parent->scene();
  Vec3 worldPos = position();
  float worldRot = rotation();
  Vec3 worldScale = lossyScale();
  bool was = activeInHierarchy();
  std::unique_ptr<GameObject> self = Detach();
  if (!self) return;  // a detached object has no owner to move it from
  if (parent) {
    parent_ = parent;
    parent->children_.push_back(std::move(self));
    parent->AdjustSteppers(steppers_);
  } else if (s) {
    scene_ = s;
    s->roots_.push_back(std::move(self));
  }
  Touch();
  ++parentVersion_;
  Scene::MarkChanged(Scene::RebuildIf(steppers_ > 0));
  if (worldPositionStays) {
    // Local values are solved against the new parent. World scale 2 under a parent of scale 4
    // becomes 0.5, and world rotation 30 under a parent at 90 becomes -60. Without
    // worldPositionStays the local values stay and the object may move in the world.
    Vec3 ps = parent ? parent->lossyScale() : Vec3{1, 1, 1};
    localScale_ = {worldScale.x * SafeInverse(ps.x), worldScale.y * SafeInverse(ps.y),
                   worldScale.z * SafeInverse(ps.z)};
    localRotation_ = worldRot - (parent ? parent->rotation() : 0.0f);
    SetPosition(worldPos);
  }
  bool now = activeInHierarchy();
  if (s && was != now) {
    if (now)
      s->WakeTree(*this);
    else
      s->SleepTree(*this);
  }
}

int GameObject::siblingIndex() const {
  if (!parent_) {
    if (!scene_) return 0;
    for (std::size_t i = 0; i < scene_->roots_.size(); ++i)
      if (scene_->roots_[i].get() == this) return static_cast<int>(i);
    return 0;
  }
  for (std::size_t i = 0; i < parent_->children_.size(); ++i)
    if (parent_->children_[i].get() == this) return static_cast<int>(i);
  return 0;
}

void GameObject::SetSiblingIndex(int index) {
  std::vector<std::unique_ptr<GameObject>>* owner =
      parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
  if (!owner) return;
  int from = siblingIndex();
  // The index applies after removal. In A, B, C, moving A to 1 leaves B, C and then gives B, A, C.
  // The upper bound, size - 1, is the end of the shortened list, so the insert stays in range.
  int to = std::clamp(index, 0, static_cast<int>(owner->size()) - 1);
  auto self = std::move((*owner)[from]);
  owner->erase(owner->begin() + from);
  owner->insert(owner->begin() + to, std::move(self));
  Scene::MarkStructureChanged();
  // Step lists follow hierarchy order, so a new sibling order changes the order in which
  // components run.
  Scene::MarkChanged(Scene::RebuildIf(steppers_ > 0));
}

// The huge index is clamped to the last place.
void GameObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

// Follows names downwards one level per part, skipping empty parts, so "a//b" equals "a/b". The
// first living child with a matching name is taken without going back: if it lacks the next part,
// a later sibling of the same name is not tried. An empty path gives null, not this object.
GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* cur = this;
  while (!path.empty() && cur) {
    std::size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty()) continue;
    const GameObject* next = nullptr;
    for (auto& ch : cur->children_)
      if (!ch->destroyed_ && ch->name_ == part) {
        next = ch.get();
        break;
      }
    cur = next;
  }
  return const_cast<GameObject*>(cur == this ? nullptr : cur);
}

bool GameObject::IsDescendantOf(const GameObject& ancestor) const {
  for (const GameObject* o = parent_; o; o = o->parent_)
    if (o == &ancestor) return true;
  return false;
}

std::string GameObject::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

// A change to an ancestor's place moves this object too without stamping it, so the whole chain is
// checked.
bool GameObject::PlaceChangedSince(std::uint64_t version) const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (o->transformStamp_ > version) return true;
  return false;
}

// Each object counts the steppers of its whole subtree, so a change has to reach every ancestor.
// Detaching passes a negative delta.
void GameObject::AdjustSteppers(std::int64_t delta) {
  for (GameObject* o = this; o; o = o->parent_) o->steppers_ += delta;
}

// Scales, rotates, then shifts, and repeats this in each parent. With scale 2, rotation 90 and
// position (5, 0), the point (1, 0) becomes (2, 0), then (0, 2), then (5, 2).
Vec3 GameObject::TransformPoint(Vec3 local) const {
  Vec2 scaled{local.x * localScale_.x, local.y * localScale_.y};
  Vec2 r = Rotate(scaled, localRotation_);
  Vec3 inParent{localPosition_.x + r.x, localPosition_.y + r.y,
                localPosition_.z + local.z * localScale_.z};
  return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint from the root downwards, with the steps in reverse order. An axis with
// zero scale comes back as 0.
Vec3 GameObject::InverseTransformPoint(Vec3 world) const {
  Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
  Vec2 d =
      Rotate(Vec2{inParent.x - localPosition_.x, inParent.y - localPosition_.y}, -localRotation_);
  return {d.x * SafeInverse(localScale_.x), d.y * SafeInverse(localScale_.y),
          (inParent.z - localPosition_.z) * SafeInverse(localScale_.z)};
}

// Starts at the parent's transform, since an object's own scale and rotation do not move its
// origin.
Vec3 GameObject::position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void GameObject::SetPosition(Vec3 world) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

float GameObject::rotation() const {
  return parent_ ? parent_->rotation() + localRotation_ : localRotation_;
}

void GameObject::SetRotation(float worldDegrees) {
  SetLocalRotation(worldDegrees - (parent_ ? parent_->rotation() : 0.0f));
}

// Multiplies axis by axis; rotations along the chain do not enter the result.
Vec3 GameObject::lossyScale() const {
  if (!parent_) return localScale_;
  Vec3 p = parent_->lossyScale();
  return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

Vec2 GameObject::up() const { return Rotate({0, 1}, rotation()); }
Vec2 GameObject::right() const { return Rotate({1, 0}, rotation()); }

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  // The back pointer is set first, so that the component can reach its object in Awake.
  raw->object_ = this;
  raw->frameSteps_ = raw->DefinedFrameSteps();
  raw->contactReports_ = raw->DefinedContactReports();
  contactReports_ |= raw->contactReports_;
  components_.push_back(std::move(component));
  Scene::MarkLookupsChanged();
  // Not started yet: the frame loop takes it in at its Start.
  Scene::MarkChanged(Scene::StepsChange::None);
  // On an inactive object Awake is not called here, and awake_ stays false.
  if (activeInHierarchy()) {
    Scene* s = scene();
    if (!raw->awake_) {
      raw->awake_ = true;
      raw->Awake();
    }
    // Checked again because Awake may have deactivated the object or disabled the component.
    if (raw->enabled_ && activeInHierarchy()) s->EnableComponent(*raw);
  }
  return raw;
}

}  // namespace pf
