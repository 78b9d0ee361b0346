// The bot nickname table and the draw from it.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>

#include "app/data/tq_username.h"
#include "engine/core/Random.h"

namespace game {
namespace {

TEST(UsernameTable, HoldsFiftyDistinctRowsNumberedByPosition) {
  const auto& rows = dtq_username();
  ASSERT_EQ(rows.size(), 50u);
  std::set<std::string> seen;
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].ID, static_cast<int>(i) + 1);
    EXPECT_TRUE(seen.insert(rows[i].Name).second) << "duplicate " << rows[i].Name;
  }
}

// Name plates widen with the text and the matchmaking appends up to three
// characters, so names stay short and in plain Latin letters.
TEST(UsernameTable, NamesAreShortAndUseOnlyLettersDigitsAndUnderscore) {
  for (const UserNameRow& row : dtq_username()) {
    SCOPED_TRACE(row.Name);
    EXPECT_GE(row.Name.size(), 3u);
    EXPECT_LE(row.Name.size(), 12u);
    EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(row.Name.front())));
    for (char c : row.Name) {
      const unsigned char u = static_cast<unsigned char>(c);
      EXPECT_TRUE(u < 128 && (std::isalnum(u) || c == '_')) << "character " << int(u);
    }
  }
}

TEST(UsernameTable, ARandomNameCanBeAnyRowAndIsAlwaysFromTheTable) {
  eng::Random::instance().seed(20240611);
  std::map<std::string, int> drawn;
  for (int i = 0; i < 5000; ++i) ++drawn[randomUserName()];
  // Every row, the first and the last included, comes up; nothing else does.
  EXPECT_EQ(drawn.size(), dtq_username().size());
  for (const UserNameRow& row : dtq_username()) EXPECT_GT(drawn[row.Name], 0) << row.Name;
}

}  // namespace
}  // namespace game
