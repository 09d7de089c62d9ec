/*
 * Drives a Terminal over string streams and compares what it writes for log lines, messages and
 * progress. The third constructor argument turns progress drawing on; with false, ShowProgress
 * writes nothing.
 */
#include "adapters/console/terminal.h"

#include <algorithm>
#include <sstream>

#include <gmock/gmock.h>

namespace tav::console {
namespace {

TEST(Terminal, EndsEachLogLineAtOnceAndOnlyOnce) {
  std::ostringstream log;
  std::ostringstream messages;
  Terminal terminal(log, messages, false);
  terminal.AppendLog("one\r\ntwo");
  EXPECT_EQ(log.str(), "one\ntwo\n");
  // A break after an unfinished text adds nothing, as that line was already ended: "three" and
  // "\r\n" give one "\n". The break that opens "\r\nfour\r\n" then makes a blank line.
  for (const char* text : {"\r\n", "", "\r\n", "three", "\r\n", "\r\nfour\r\n", "five"}) {
    terminal.AppendLog(text);
  }
  terminal.ShowProgress("not on a terminal", 1, 2);
  EXPECT_EQ(log.str(), "one\ntwo\n\nthree\n\nfour\nfive\n");
  EXPECT_EQ(messages.str(), "");
}

TEST(Terminal, ErasesTheProgressLineBeforeOtherOutputAndAtTheEnd) {
  // Must outlive the terminal, whose destructor writes the last erase.
  std::ostringstream screen;
  {
    Terminal terminal(screen, screen, true);
    // A total of 0 gives 0% instead of a division by zero.
    terminal.ShowProgress("first", 0, 0);
    terminal.AppendLog("line");
    terminal.ShowProgress("second", 1'000'000'000, 2'000'000'000);
    terminal.Say("box");
    terminal.ShowProgress("third", 2, 2);
  }
  EXPECT_EQ(screen.str(),
            "\r\x1b[K\x1b[?7l[0%] first\x1b[?7h\r\x1b[Kline\n"
            "\r\x1b[K\x1b[?7l[50%] second\x1b[?7h\r\x1b[Kbox\n"
            "\r\x1b[K\x1b[?7l[100%] third\x1b[?7h\r\x1b[K");
}

TEST(Terminal, DrawsFewOfManyRecordsButEveryNewStep) {
  std::ostringstream screen;
  Terminal terminal(screen, screen, true);
  for (int record = 0; record < 100'000; ++record) terminal.ShowProgress("record", record, 100'000);
  // Each drawing holds one '%', so this counts drawings.
  EXPECT_LT(std::ranges::count(screen.str(), '%'), 1000);
  terminal.ShowProgress("next step", 0, 1);
  EXPECT_THAT(screen.str(), testing::HasSubstr("next step"));
}

}  // namespace
}  // namespace tav::console
