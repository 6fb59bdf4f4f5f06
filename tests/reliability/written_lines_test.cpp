// The check that every other reliability test relies on: it must refuse every line that is
// not exactly what the writers write.

#include "support/written_lines.h"

#include <gtest/gtest.h>

namespace zelkor::reliability {
namespace {

TEST(WrittenLines, AcceptOnlyTheWritersExactForm) {
  const char* written[] = {
      "\"EXAOCXBO##########\",\"G\",17,1\r\n",
      "\"##################\",\"A\",1,1\r\n",
      "\"AXBOCXDOEXFOGXHOIX\",\"I\",9,1\r\n",
  };
  for (const char* line : written) EXPECT_TRUE(testing::is_written_line(line)) << line;
  const char* not_written[] = {
      "\"EXAOCXBO##########\",\"G\",17,1\n",     // LF only
      "\"EXAOCXBO##########\",\"G\",17,1",       // cut before its line end
      "\"EXAOCXBO#########\",\"G\",17,1\r\n",    // game one byte short
      "\"EXAOCXBO##########\",\"G\",18,1\r\n",   // score past 17
      "\"EXAOCXBO##########\",\"G\",07,1\r\n",   // leading zero
      "\"EXAOCXBO##########\",\"G\",0,1\r\n",    // score 0
      "\"EXAOCXBO##########\",\"G\",17,2\r\n",   // count 2
      "\"EXAOCXBO##########\",\"J\",17,1\r\n",   // no such square
      "\"EXEOCXBO##########\",\"G\",17,1\r\n",   // a square taken twice
      "\"EX##CXBO##########\",\"G\",17,1\r\n",   // a move after a move not made
      "\"EXAYCXBO##########\",\"G\",17,1\r\n",   // no such mark
      "\"EXAOCXBO##########\",\"G\", 17,1\r\n",  // a blank
  };
  for (const char* line : not_written) EXPECT_FALSE(testing::is_written_line(line)) << line;
}

TEST(WrittenLines, FindCutAndMixedLinesAfterTheGoodPart) {
  const std::string line = "\"EXAOCXBO##########\",\"G\",17,1\r\n";
  EXPECT_EQ(testing::check_written_lines(line + line).lines, 2u);
  EXPECT_EQ(testing::check_written_lines(line + line).fault, "");
  EXPECT_NE(testing::check_written_lines(line + line.substr(0, 12)).fault, "");
  EXPECT_NE(testing::check_written_lines(line.substr(0, 12) + line).fault, "");
  // Only the part from `from` on is checked.
  const testing::LinesCheck tail = testing::check_written_lines("garbage\r\n" + line, 9);
  EXPECT_EQ(tail.fault, "");
  EXPECT_EQ(tail.lines, 1u);
}

}  // namespace
}  // namespace zelkor::reliability
