#pragma once
// What the player record asks of the native service bridge: whether a video
// is ready, the analytics events it reports and the review prompt. The
// record owns this so that it does not depend on the bridge; the bridge
// registers itself when it wakes and leaves when it goes. With none
// registered no video is ready and nothing is sent.
#include <string>

class RecordServices {
 public:
  virtual bool VideoAdReady() = 0;
  virtual bool RewardedVideoReady() = 0;
  // An analytics event text.
  virtual void EventReport(const std::string& msg) = 0;
  virtual void ShowReviewPrompt() = 0;

  // The registered bridge, or nullptr.
  static RecordServices* Current();
  static void Register(RecordServices* services);
  // Only the registered one leaves; a stale bridge leaving changes nothing.
  static void Unregister(RecordServices* services);

 protected:
  RecordServices() = default;
  RecordServices(const RecordServices&) = default;
  RecordServices& operator=(const RecordServices&) = default;
  // A bridge destroyed without leaving must not stay registered.
  virtual ~RecordServices() { Unregister(this); }
};
