#pragma once
// The way to native code. Two halves:
//  - native classes by name, each with two static entry points taking three
//    texts (function, first argument, second argument), one without and one
//    with a text result; plug-ins register themselves, the game looks them up;
//  - text messages from native code to a named scene object, queued from any
//    thread and delivered between frames on the main thread by the
//    NativeMessageSystem, which the host adds to the engine:
//      engine.AddSystem(std::make_unique<pf::NativeMessageSystem>());
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine.h"

namespace pf {

using NativeEntry = std::function<void(const std::string&, const std::string&, const std::string&)>;
using NativeStringEntry =
    std::function<std::string(const std::string&, const std::string&, const std::string&)>;

struct NativeClass {
  NativeEntry call;              // an empty entry point fails the call (bad_function_call)
  NativeStringEntry callString;  // likewise
};

// Any thread. Registering a name again replaces the class.
void RegisterNativeClass(std::string name, NativeClass nativeClass);
void UnregisterNativeClass(std::string_view name);
// The class, or nullptr; the returned class stays usable after an unregister.
std::shared_ptr<const NativeClass> FindNativeClass(std::string_view name);

// Implemented by components that accept native messages.
class MessageReceiver {
 public:
  virtual ~MessageReceiver() = default;
  // True when method names something this receiver handles.
  virtual bool ReceiveMessage(std::string_view method, const std::string& text) = 0;
};

// Any thread. Queued for the next frame; never delivered inside the call.
void SendNativeMessage(std::string objectName, std::string method, std::string text);

class NativeMessageSystem : public EngineSystem {
 public:
  // Delivers, in the order sent, every message queued before this frame to the
  // message receivers of the first active object of that name. An unknown
  // object or a method no receiver takes is logged as a warning and dropped.
  void BeginFrame() override;
  // Messages still queued at shutdown are dropped: their scene is gone.
  void Shutdown() override;
};

}  // namespace pf
