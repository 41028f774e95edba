/*
 * Checks that messages sent by object and method name are held back until the engine's next step
 * and then handed to the component on the stepping thread. The fixture builds an engine with the
 * message system and a probe on an object called "Bridge"; a test sends, steps the engine and
 * compares what the probe kept. The last test covers a separate registry of native classes looked
 * up by name.
 */
#include "platform/native_bridge.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/component_registry.h"
#include "platform/log.h"

namespace {

class MessageProbe : public pf::ComponentOf<MessageProbe>, public pf::MessageReceiver {
 public:
  // Returning false for a method other than "Answer" is what makes a message count as unknown,
  // which the test of dropped messages needs.
  bool ReceiveMessage(std::string_view method, const std::string& text) override {
    if (method != "Answer") return false;
    received.push_back(text);
    onThread = std::this_thread::get_id();
    // Sends from inside a delivery. The reply's text is "later", not "again", so the chain ends
    // after one reply.
    if (text == "again") pf::SendNativeMessage(gameObject().name(), "Answer", "later");
    return true;
  }
  std::vector<std::string> received;
  std::thread::id onThread;
};

class NativeMessages : public ::testing::Test {
 protected:
  NativeMessages() {
    engine.AddSystem(std::make_unique<pf::NativeMessageSystem>());
    probe = engine.scene().CreateObject("Bridge")->AddComponent<MessageProbe>();
  }
  pf::Engine engine;
  MessageProbe* probe = nullptr;
  pf::LogCapture log;
};

}  // namespace

PF_REGISTER_COMPONENT(MessageProbe)

TEST_F(NativeMessages, ArriveInOrderAtTheNextFrameOnTheMainThread) {
  std::thread sender([] {
    pf::SendNativeMessage("Bridge", "Answer", "one");
    pf::SendNativeMessage("Bridge", "Answer", "two");
  });
  // Joining first means both messages have been sent, so an empty probe shows that sending alone
  // delivers nothing.
  sender.join();
  EXPECT_TRUE(probe->received.empty());
  engine.Step(0.016);
  EXPECT_EQ(probe->received, (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(probe->onThread, std::this_thread::get_id());
}

TEST_F(NativeMessages, OneSentWhileDeliveringWaitsForTheFollowingFrame) {
  pf::SendNativeMessage("Bridge", "Answer", "again");
  engine.Step(0.016);
  EXPECT_EQ(probe->received, (std::vector<std::string>{"again"}));
  engine.Step(0.016);
  EXPECT_EQ(probe->received, (std::vector<std::string>{"again", "later"}));
}

TEST_F(NativeMessages, AnUnknownObjectOrMethodIsLoggedAndDropped) {
  pf::SendNativeMessage("Nobody", "Answer", "x");
  pf::SendNativeMessage("Bridge", "Unknown", "y");
  engine.Step(0.016);
  EXPECT_TRUE(probe->received.empty());
  EXPECT_TRUE(log.Contains(pf::LogLevel::Warning, "Nobody"));
  EXPECT_TRUE(log.Contains(pf::LogLevel::Warning, "Unknown"));
}

TEST_F(NativeMessages, AHiddenObjectDoesNotReceive) {
  probe->gameObject().SetActive(false);
  pf::SendNativeMessage("Bridge", "Answer", "x");
  engine.Step(0.016);
  EXPECT_TRUE(probe->received.empty());
}

TEST(NativeClasses, AreFoundByNameUntilUnregistered) {
  int calls = 0;
  pf::NativeClass native;
  native.call = [&](const std::string&, const std::string&, const std::string&) { ++calls; };
  pf::RegisterNativeClass("test.Native", native);

  auto found = pf::FindNativeClass("test.Native");
  ASSERT_NE(found, nullptr);
  pf::UnregisterNativeClass("test.Native");
  EXPECT_EQ(pf::FindNativeClass("test.Native"), nullptr);
  found->call("f", "a", "b");  // a class already found stays usable
  EXPECT_EQ(calls, 1);
}
