#include "app/DriverInput.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <istream>
#include <string>

namespace {

// The driver's input over a real pipe, written to piece by piece as a script may write it.
class DriverInputTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(pipe(ends_), 0); }
  void TearDown() override {
    close(ends_[0]);
    if (ends_[1] >= 0) close(ends_[1]);
  }
  void Write(const std::string& text) {
    ASSERT_EQ(write(ends_[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
  }
  void EndInput() {
    close(ends_[1]);
    ends_[1] = -1;
  }
  int readEnd() const { return ends_[0]; }

 private:
  int ends_[2] = {-1, -1};
};

TEST_F(DriverInputTest, OnlyWholeLinesCountAsWaitingCommands) {
  DriverInput buffer(readEnd());
  std::istream in(&buffer);
  std::string line;
  Write("{\"op\":\"a\"}\n{\"op\":\"b\"}\n{\"op\":");
  ASSERT_TRUE(std::getline(in, line));
  EXPECT_EQ(line, "{\"op\":\"a\"}");
  EXPECT_GT(in.rdbuf()->in_avail(), 0);  // the second command is whole
  ASSERT_TRUE(std::getline(in, line));
  EXPECT_EQ(line, "{\"op\":\"b\"}");
  EXPECT_LE(in.rdbuf()->in_avail(), 0);  // half a command is not a command waiting
  Write("\"c\"}\n");
  ASSERT_TRUE(std::getline(in, line));
  EXPECT_EQ(line, "{\"op\":\"c\"}");
  Write("{\"op\":\"last, without its end\"}");
  EndInput();
  ASSERT_TRUE(std::getline(in, line));
  EXPECT_EQ(line, "{\"op\":\"last, without its end\"}");
  EXPECT_FALSE(std::getline(in, line));
}

TEST_F(DriverInputTest, ALineLongerThanTheBufferArrivesWhole) {
  DriverInput buffer(readEnd());
  std::istream in(&buffer);
  const std::string longLine(100000, 'x');
  // Written from here while it is read: the pipe holds less than the line.
  std::string line;
  pid_t writer = fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    Write(longLine + "\nnext\n");
    _exit(0);
  }
  EndInput();
  ASSERT_TRUE(std::getline(in, line));
  EXPECT_EQ(line, longLine);
  ASSERT_TRUE(std::getline(in, line));
  EXPECT_EQ(line, "next");
  EXPECT_FALSE(std::getline(in, line));
  waitpid(writer, nullptr, 0);
}

}  // namespace
