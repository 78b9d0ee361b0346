/*
 * Splits stored text at its commas, turns each piece into a checked integer field and joins fields
 * back into text. A record's loader calls splitRecord once, readIntField for each integer field
 * and noteExtraPieces at the end, all adding to one list of mends. logRecordMends then turns that
 * list into a single log line, or none when nothing was mended.
 */
#include "app/data/RecordPieces.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"

namespace game {

std::vector<RecordPiece> splitRecord(std::string_view text) {
  std::vector<RecordPiece> pieces;
  if (text.empty()) return pieces;
  size_t start = 0;
  while (true) {
    // For "1," the second round starts at the text's end, which find and substr both accept, and
    // yields an empty last piece. Ending the loop on a missing comma, not on the position, is what
    // keeps that piece.
    const size_t comma = text.find(',', start);
    const std::string_view piece =
        text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    pieces.push_back(RecordPiece{std::string(piece), parseRecordNumber(piece)});
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return pieces;
}

std::optional<double> parseRecordNumber(std::string_view text) {
  auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  // The reader refuses a leading '+' but takes a '-'; a sign is followed by a digit or '.'.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    // Without this test "+-5" would lose its plus and be read as -5, while "+5" rightly goes on as
    // "5".
    if (text.empty() || text.front() == '-' || text.front() == '+') return std::nullopt;
  }
  if (text.empty()) return std::nullopt;
  return eng::parseDecimal(text);
}

void readIntField(const std::vector<RecordPiece>& pieces, int i, const IntFieldRule& rule, int& out,
                  std::vector<std::string>& mends) {
  // A short record leaves out as it was, so the caller must put its default there before reading.
  if (i < 1 || i > int(pieces.size())) return;
  const RecordPiece& piece = pieces[size_t(i - 1)];
  const std::string where = "field " + std::to_string(i) + " ";
  if (!piece.number) {
    out = rule.def;
    mends.push_back(where + "\"" + piece.text + "\" is not a number, kept " +
                    std::to_string(rule.def));
    return;
  }
  // The range is checked on the double because converting one outside int's range is undefined.
  // Flooring comes first: with lo 0, "3.7" becomes 3, while "-0.5" becomes -1 and is raised to 0.
  const double v = std::floor(*piece.number);
  if (v < double(rule.lo)) {
    out = rule.lo;
    mends.push_back(where + piece.text + " is below " + std::to_string(rule.lo) + ", raised to it");
  } else if (v > double(rule.hi)) {
    out = rule.hi;
    mends.push_back(where + piece.text + " is above " + std::to_string(rule.hi) + ", held at it");
  } else {
    out = int(v);
    if (v != *piece.number)
      mends.push_back(where + piece.text + " is not whole, read as " + std::to_string(out));
  }
}

void noteExtraPieces(const std::vector<RecordPiece>& pieces, int fieldCount,
                     std::vector<std::string>& mends) {
  // The size test also guards the unsigned subtraction, which would wrap round for a short record.
  // Seven pieces for five fields report 2.
  if (int(pieces.size()) > fieldCount)
    mends.push_back(std::to_string(pieces.size() - size_t(fieldCount)) + " piece(s) beyond field " +
                    std::to_string(fieldCount) + " ignored");
}

void logRecordMends(const std::string& key, const std::vector<std::string>& mends) {
  if (mends.empty()) return;
  std::string line = key + ": loaded with mends: ";
  for (size_t i = 0; i < mends.size(); ++i) line += (i ? "; " : "") + mends[i];
  eng::logLine(line);
}

std::string joinRecord(const std::vector<std::string>& fields) {
  std::string out;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i) out += ',';
    out += fields[i];
  }
  return out;
}

int addClamped(int value, long long amount, int lo, int hi) {
  // Widening before the addition lets INT_MAX + 1 be computed exactly and then held at hi. With
  // the default bounds, 5 and -8 give 0.
  const long long sum = (long long)value + amount;
  if (sum < lo) return lo;
  if (sum > hi) return hi;
  return int(sum);
}

}  // namespace game
