/*
 * Keeps one mutex-guarded state with a table of named native classes and a queue of text messages.
 * Senders append to the queue; BeginFrame takes all of it at once and hands each message to the
 * receivers on the object it names. The lock is held only while the table or queue is touched, not
 * while receivers run.
 */
#include "platform/native_bridge.h"

#include <map>
#include <mutex>
#include <vector>

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/scene.h"

namespace pf {
namespace {

struct NativeMessage {
  std::string objectName;
  std::string method;
  std::string text;
};

struct BridgeState {
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<const NativeClass>, std::less<>> classes;
  // A vector, not a deque: an empty one holds no memory, so taking the
  // messages of a frame that has none allocates nothing.
  std::vector<NativeMessage> messages;
};

BridgeState& State() {
  static BridgeState state;
  return state;
}

// Swaps an empty vector in, so the lock is released before delivery: a receiver may call
// SendNativeMessage without deadlock, and its message waits for the next BeginFrame.
std::vector<NativeMessage> TakeMessages() {
  std::lock_guard lock(State().mutex);
  return std::exchange(State().messages, {});
}

std::vector<MessageReceiver*> ReceiversOf(const GameObject& object) {
  std::vector<MessageReceiver*> receivers;
  for (const auto& c : object.components())
    if (auto* r = dynamic_cast<MessageReceiver*>(c.get()); r && !c->destroyed())
      receivers.push_back(r);
  return receivers;
}

void Deliver(const NativeMessage& message) {
  GameObject* object = ActiveScene().Find(message.objectName);
  if (!object) {
    LogWarning("native message " + message.method + " for unknown object '" + message.objectName +
               "' dropped");
    return;
  }
  bool handled = false;
  // ReceiveMessage stands left of the || so that each receiver is asked even after an earlier one
  // took the message; the other way round, short-circuiting would skip the rest.
  for (MessageReceiver* r : ReceiversOf(*object))
    handled = r->ReceiveMessage(message.method, message.text) || handled;
  if (!handled)
    LogWarning("native message " + message.method + " not taken by '" + message.objectName +
               "', dropped");
}

}  // namespace

void RegisterNativeClass(std::string name, NativeClass nativeClass) {
  auto shared = std::make_shared<const NativeClass>(std::move(nativeClass));
  std::lock_guard lock(State().mutex);
  State().classes[std::move(name)] = std::move(shared);
}

void UnregisterNativeClass(std::string_view name) {
  std::lock_guard lock(State().mutex);
  // The map's std::less<> lets find compare a string_view directly, with no temporary string.
  auto it = State().classes.find(name);
  if (it != State().classes.end()) State().classes.erase(it);
}

std::shared_ptr<const NativeClass> FindNativeClass(std::string_view name) {
  std::lock_guard lock(State().mutex);
  auto it = State().classes.find(name);
  return it == State().classes.end() ? nullptr : it->second;
}

void SendNativeMessage(std::string objectName, std::string method, std::string text) {
  std::lock_guard lock(State().mutex);
  State().messages.push_back({std::move(objectName), std::move(method), std::move(text)});
}

void NativeMessageSystem::BeginFrame() {
  for (const NativeMessage& message : TakeMessages()) Deliver(message);
}

void NativeMessageSystem::Shutdown() { TakeMessages(); }

}  // namespace pf
