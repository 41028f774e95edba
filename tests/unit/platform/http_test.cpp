/*
 * Drives HttpGet against a small local server and checks the body, status and error text that come
 * back. Most tests start a request and block in Wait until its result is ready; one instead awaits
 * the result in a routine while the engine steps through frames. Failures arrive as a response
 * with ok false and a text, with status 0 where no HTTP answer came. The last test covers the
 * escaping of URL parts and needs no server.
 */
#include "platform/http.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "platform/engine.h"
#include "platform/time.h"
#include "unit/platform/local_http_server.h"

using http_test::LocalHttpServer;
using http_test::Route;

namespace {

// Waits on the wall clock, as a download does not follow the game's time.
pf::HttpResponse Wait(const pf::AsyncResult<pf::HttpResponse>& result, double seconds = 10) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!result.ready() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_TRUE(result.ready()) << "no answer within " << seconds << " s";
  // After a timeout the failure is already recorded, and an empty response is returned because
  // value() has nothing ready to give.
  return result.ready() ? result.value() : pf::HttpResponse{};
}

pf::HttpOptions Quick() {
  pf::HttpOptions o;
  o.connectTimeoutMs = 1000;
  // Far below the 3 second delay of the slow route, so that request has to time out.
  o.totalTimeoutMs = 500;
  return o;
}

}  // namespace

TEST(HttpGet, BringsTheWholeBodyOfAnAnswer) {
  LocalHttpServer server;
  // The length is given because the second byte is zero: a, \0, b, \xff, \r, \n, e, n, d make 9. A
  // body handled as a C string would stop after "a".
  std::string bytes("a\0b\xff\r\nend", 9);
  server.Serve("/file.bin", Route{200, bytes});
  pf::HttpResponse r = Wait(pf::HttpGet(server.base() + "/file.bin"));
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, bytes);
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(server.requests(), std::vector<std::string>{"/file.bin"});
}

TEST(HttpGet, FailsWithAnErrorTextWhenNoGoodAnswerComes) {
  LocalHttpServer server;
  server.Serve("/slow", Route{200, "late", 3});
  server.Serve("/broken", Route{500, "oops"});
  // Takes the address of a server that is gone by the end of the block, so the port was valid but
  // nothing listens there any more.
  std::string downBase;
  {
    LocalHttpServer stopped;
    downBase = stopped.base();
  }
  struct Case {
    const char* what;
    std::string url;
    long status;
    const char* errorPart;
  };
  // "imeout" leaves out the first letter to match either case. The slow route comes last because
  // the server handles one connection at a time and would keep a later request waiting.
  const Case cases[] = {
      {"missing path", server.base() + "/missing", 404, "HTTP 404"},
      {"server error", server.base() + "/broken", 500, "HTTP 500"},
      {"server down", downBase + "/x", 0, "connect"},
      {"answer too slow", server.base() + "/slow", 0, "imeout"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto started = std::chrono::steady_clock::now();
    pf::HttpResponse r = Wait(pf::HttpGet(c.url, Quick()));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, c.status);
    EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << r.error;
    // Also shows that the slow case ended by its own time limit, as its answer would take 3
    // seconds.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
  }
}

TEST(HttpGet, FetchesNothingButWebAddresses) {
  for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/"}) {
    SCOPED_TRACE(url);
    pf::HttpResponse r = Wait(pf::HttpGet(url));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.body, "");
    EXPECT_NE(r.error, "");
  }
}

TEST(HttpGet, CutsOffAnAnswerLargerThanAllowed) {
  LocalHttpServer server;
  server.Serve("/big", Route{200, std::string(100000, 'x')});
  pf::HttpOptions o;
  // The body is a hundred times this size. A part of it may be kept, but never more than the
  // limit.
  o.maxBytes = 1000;
  pf::HttpResponse r = Wait(pf::HttpGet(server.base() + "/big", o));
  EXPECT_FALSE(r.ok);
  EXPECT_LE(r.body.size(), 1000u);
  EXPECT_NE(r.error.find("larger than 1000 bytes"), std::string::npos) << r.error;
}

TEST(HttpGet, HandsTheAnswerToAWaitingRoutineOnTheMainThreadInALaterFrame) {
  LocalHttpServer server;
  server.Serve("/hello", Route{200, "hello"});
  pf::Engine engine;
  std::optional<std::string> got;
  std::thread::id resumedOn;
  std::uint64_t resumedInFrame = 0;
  // The captures live in the closure, not in the coroutine's frame, so fetch and the variables it
  // refers to must exist until the routine has finished.
  auto fetch = [&]() -> pf::Routine {
    pf::HttpResponse r = co_await pf::HttpGet(server.base() + "/hello");
    got = r.body;
    resumedOn = std::this_thread::get_id();
    resumedInFrame = pf::FrameCount();
  };
  // Held, so the routine is surely waiting when the answer comes, however
  // the threads are scheduled.
  server.Hold();
  pf::StartGlobalRoutine(fetch());
  EXPECT_FALSE(got) << "the routine waits for the answer";
  // A frame passes while the server holds the answer, and the routine must not go on without it.
  engine.Step(0.02);
  EXPECT_FALSE(got);
  server.Release();
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Keeps stepping because the answer is handed over in a frame. The short sleep gives the
  // transfer real time, and the 10 second bound keeps a lost answer from hanging the test.
  while (!got && std::chrono::steady_clock::now() < until) {
    engine.Step(0.02);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(got, "hello");
  EXPECT_EQ(resumedOn, std::this_thread::get_id());
  EXPECT_GE(resumedInFrame, 1u);
}

TEST(EscapeUrlSegment, KeepsUnreservedCharactersAndEncodesEveryOtherByte) {
  struct Case {
    const char* in;
    const char* out;
  };
  // Encoding works per byte, so the one Chinese character, three bytes in UTF-8, becomes three
  // groups. The percent sign is encoded as well, since it would otherwise read as the start of a
  // group.
  const Case cases[] = {
      {"promo_en-2.jpg", "promo_en-2.jpg"},
      {"a b.png", "a%20b.png"},
      {"x?y#z", "x%3Fy%23z"},
      {"100%", "100%25"},
      {"图.png", "%E5%9B%BE.png"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(pf::EscapeUrlSegment(c.in), c.out) << c.in;
}
