/*
 * Runs the driver over hand-made streams and hosts to pin down when it flushes its answers and how
 * it steps frames. One stream buffer collects the output and counts flushes; the other hands out
 * one command per read and notes how many answers had arrived by then, so together they show the
 * order of reading and answering. The later tests call Execute directly on a host that can pass
 * over frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "engine/driver/CountingHost.h"
#include "engine/driver/StateRegistry.h"

namespace {

// What the script has received: the text and how many writes brought it.
class ReceivedAnswers : public std::streambuf {
 public:
  std::string flushed, pending;
  int writes = 0;
  // Counts flushed text alone, so an answer written but still pending is one the script has not
  // received.
  size_t LinesReceived() const { return std::count(flushed.begin(), flushed.end(), '\n'); }

 protected:
  int_type overflow(int_type c) override {
    if (c != traits_type::eof()) pending.push_back(traits_type::to_char_type(c));
    return c;
  }
  int sync() override {
    // A flush with nothing pending is not counted as a write, so an extra flush does not upset the
    // count.
    if (pending.empty()) return 0;
    flushed += pending;
    pending.clear();
    ++writes;
    return 0;
  }
};

// Commands that arrive one at a time, as from a script that waits for each answer: each read
// notes how many answers the script had by then.
class OneLineAtATime : public std::streambuf {
 public:
  OneLineAtATime(std::vector<std::string> lines, const ReceivedAnswers& out)
      : lines_(std::move(lines)), out_(out) {}
  std::vector<size_t> answersBeforeRead;

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    // Noted before the end check, so the read that finds no more commands leaves an entry too:
    // three commands give four entries.
    answersBeforeRead.push_back(out_.LinesReceived());
    if (next_ == lines_.size()) return traits_type::eof();
    // The get area points into this string, so it has to be a member that stays unchanged until
    // the next underflow.
    current_ = lines_[next_++] + "\n";
    setg(current_.data(), current_.data(), current_.data() + current_.size());
    return traits_type::to_int_type(*gptr());
  }

 private:
  std::vector<std::string> lines_;
  const ReceivedAnswers& out_;
  size_t next_ = 0;
  std::string current_;
};

const std::vector<std::string> kCommands = {R"({"op":"wait","seconds":0.5})", R"({"op":"nosuch"})",
                                            R"({"op":"wait","seconds":0.25})"};

TEST(DriverRunTest, AScriptWaitingForAnAnswerHasItBeforeTheDriverReadsOn) {
  qm::testing::CountingHost host;
  ReceivedAnswers received;
  OneLineAtATime commands(kCommands, received);
  std::istream in(&commands);
  std::ostream out(&received);
  qm::Driver(host).Run(in, out);
  EXPECT_EQ(commands.answersBeforeRead, (std::vector<size_t>{0, 1, 2, 3}));
  // 0.5 seconds is 30 frames and 0.25 is 15; the unknown op between them steps none.
  EXPECT_EQ(host.frames, 45);
}

TEST(DriverRunTest, CommandsSentTogetherAreAnsweredInOneWrite) {
  qm::testing::CountingHost host;
  ReceivedAnswers received;
  // All three lines are in the buffer from the start, so the driver has no reason to flush before
  // the last is answered.
  std::istringstream in(kCommands[0] + "\n" + kCommands[1] + "\n" + kCommands[2] + "\n");
  std::ostream out(&received);
  qm::Driver(host).Run(in, out);
  EXPECT_EQ(received.writes, 1);
  std::istringstream answers(received.flushed);
  std::vector<std::string> lines;
  for (std::string line; std::getline(answers, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 3u) << received.flushed;
  EXPECT_NE(lines[0].find(R"("time":0.5)"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("unknown op: nosuch"), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find(R"("time":0.75)"), std::string::npos) << lines[2];
}

// A host that passes over every frame it is allowed to, as a quiet table lets it.
class SkippingHost : public qm::testing::CountingHost {
 public:
  long Advance(long most) override {
    ++advances;
    frames += static_cast<int>(most);
    return most;
  }
  int advances = 0;
};

TEST(DriverRunTest, AWaitMayPassOverFramesAndEndsOnTheFrameAsked) {
  SkippingHost host;
  qm::Driver driver(host);
  const nlohmann::json answer = driver.Execute(R"({"op":"wait","seconds":10})");
  EXPECT_EQ(host.frames, 600);
  // The whole wait, 10 seconds at 60 frames each, is offered in a single Advance call of 600.
  EXPECT_EQ(host.advances, 1);
  EXPECT_DOUBLE_EQ(answer["time"].get<double>(), 10.0);
}

TEST(DriverRunTest, UntilLooksAfterEveryFrameEvenWhenFramesCouldBePassedOver) {
  SkippingHost host;
  qm::Driver driver(host);
  // The registry outlives this test while the provider holds a reference to the local host, hence
  // the Unregister below.
  qm::StateRegistry::Instance().Register("frames", [&host] { return nlohmann::json(host.frames); });
  const nlohmann::json answer =
      driver.Execute(R"({"op":"until","state":"frames","equals":7,"timeout":1})");
  qm::StateRegistry::Instance().Unregister("frames");
  EXPECT_TRUE(answer["ok"]) << answer.dump();
  EXPECT_EQ(host.frames, 7);
  // Passing over frames could jump past the one where the state equals 7, so until has to step
  // them singly.
  EXPECT_EQ(host.advances, 0);
}

// A command nested without end is answered, not a stack overflow; brackets inside strings do
// not count.
TEST(DriverRunTest, ALineNestedTooDeeplyIsRefusedWithAnAnswer) {
  auto callNested = [](int arrays) {
    return R"({"op":"call","fn":"nosuch","args":)" + std::string(arrays, '[') +
           std::string(arrays, ']') + "}";
  };
  const std::string deepText = R"({"op":"call","fn":")" + std::string(100000, '[') + R"("})";
  struct Case {
    std::string line;
    bool refused;
  };
  // The enclosing object is one level itself, so kMostNesting - 1 arrays land exactly on the limit
  // and one more exceeds it.
  const Case cases[] = {{callNested(qm::Driver::kMostNesting - 1), false},
                        {callNested(qm::Driver::kMostNesting), true},
                        {callNested(200000), true},
                        {deepText, false}};
  SkippingHost host;
  qm::Driver driver(host);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line.size());
    const nlohmann::json answer = driver.Execute(c.line);
    ASSERT_TRUE(answer.contains("ok"));
    // An accepted line may still fail for another reason, as it calls "nosuch"; only the nesting
    // message counts as a refusal.
    const std::string error = answer.value("error", "");
    EXPECT_EQ(error.find("nested deeper than") != std::string::npos, c.refused) << error;
  }
}

}  // namespace
