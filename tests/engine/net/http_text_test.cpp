// The one GET: a good reply, every way a peer can fail it, and the limits that keep a bad
// peer from holding the game: the total deadline and the reply cap.

#include "engine/net/http_text.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/net/loopback_server.h"

namespace {

using testing_support::LoopbackServer;
using Kind = LoopbackServer::Kind;

// Polls as the game does, without pausing the test: the request runs on its own thread.
engine::HttpTextReply finish(const engine::HttpText& request) {
  while (!request.done()) std::this_thread::yield();
  // Read only once done() is true, when the request's thread has finished with the reply.
  return request.reply();
}

// 300 ms for the whole request keeps the failing cases quick; the cap is 4096 bytes.
constexpr engine::HttpTextLimits kShort{std::chrono::milliseconds(300), 4096};

TEST(HttpText, ReadsTheWholeReplyOfAGoodPeer) {
  LoopbackServer server(Kind::Reply, "24-12-2026/09:05:00");
  const engine::HttpText request(server.url());
  const engine::HttpTextReply reply = finish(request);
  EXPECT_TRUE(reply.ok) << reply.error;
  EXPECT_EQ(reply.text, "24-12-2026/09:05:00");
  EXPECT_EQ(reply.error, "");
  EXPECT_EQ(server.requests(), 1);
}

TEST(HttpText, ABadPeerEndsInAnErrorThatSaysWhy) {
  struct Case {
    const char* what;
    Kind kind;
    const char* body;
    const char* error;
  };
  // The trickling peer sends a byte every 40 ms, about 7 within the 300 ms. No single gap is long,
  // so only a deadline on the whole request can end it.
  const Case cases[] = {
      {"not HTTP at all", Kind::Raw, "garbage garbage\r\n\r\n", ""},
      {"an error status", Kind::Raw, "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n", "HTTP status 404"},
      {"a reply that trickles", Kind::Trickle, "24-12-2026/09:05:00", "within 300 ms"},
      {"no answer at all", Kind::Silent, "", "within 300 ms"},
  };
  for (const Case& c : cases) {
    LoopbackServer server(c.kind, c.body);
    // Set before the request is made, because the server's thread reads it while answering.
    server.trickleGap = std::chrono::milliseconds(40);
    const engine::HttpText request(server.url(), kShort);
    const engine::HttpTextReply reply = finish(request);
    EXPECT_FALSE(reply.ok) << c.what;
    EXPECT_NE(reply.error, "") << c.what;
    EXPECT_NE(reply.error.find(c.error), std::string::npos) << c.what << ": " << reply.error;
  }
}

// The peer offers 10 MiB; the first 4096 bytes are kept, but the reply still counts as failed.
TEST(HttpText, AHugeReplyIsCutOffAtTheCap) {
  LoopbackServer server(Kind::Huge);
  const engine::HttpText request(server.url());
  const engine::HttpTextReply reply = finish(request);
  EXPECT_FALSE(reply.ok);
  EXPECT_EQ(reply.text.size(), 4096u);
  EXPECT_EQ(reply.error, "the reply is longer than 4096 bytes");
}

// In turn: a port nobody listens on, another scheme, no scheme, no host, and a port above 65535.
TEST(HttpText, ARefusedConnectionOrAUrlThatIsNotPlainHttpFails) {
  for (const std::string& url : {"http://127.0.0.1:" + std::to_string(LoopbackServer::closedPort()) + "/getdate.php",
                                std::string("https://127.0.0.1/getdate.php"), std::string("127.0.0.1/getdate.php"),
                                std::string("http://:80/x"), std::string("http://127.0.0.1:99999/x")}) {
    const engine::HttpText request(url, kShort);
    const engine::HttpTextReply reply = finish(request);
    EXPECT_FALSE(reply.ok) << url;
    EXPECT_NE(reply.error, "") << url;
  }
}

// The peer answers only after release(), which comes after the inner block, so a destructor that
// waited for the reply would hang here.
TEST(HttpText, LeavingARequestUnderWayDoesNotWaitForItsPeer) {
  LoopbackServer server(Kind::Held, "24-12-2026/09:05:00");
  {
    // The loop below waits until the peer has the request; otherwise it might be dropped before it
    // was under way.
    const engine::HttpText request(server.url());
    while (server.requests() == 0) std::this_thread::yield();
    EXPECT_FALSE(request.done());
  }
  server.release();
}

}  // namespace
