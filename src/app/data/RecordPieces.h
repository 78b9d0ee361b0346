// Reading and writing the stored form shared by the player record, the
// statistics lists and the cue list: decimal fields joined by "," with no
// spaces ("1,500,5,0,0,0,0,0,0,0,0,0").
//
// Stored text can come back damaged (an old build, a hand-edited store, a
// write cut short). Reading never throws: a piece that is not a number keeps
// its field's default, a value outside its field's range is held at the
// nearest end, pieces beyond the last field are ignored, and each mend is
// described so the owner can log one line for the record.
#pragma once

#include <climits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct RecordPiece {
  std::string text;              // the piece as stored
  std::optional<double> number;  // its value; absent when not a finite decimal number
};

// The pieces of `text` split at every ",", empty pieces included; "" has none.
std::vector<RecordPiece> splitRecord(std::string_view text);

// A finite decimal number filling the whole text (spaces around it and a
// leading "+" allowed), or nullopt. "nan", "inf" and hexadecimal are refused.
std::optional<double> parseRecordNumber(std::string_view text);

// The largest value a stored counter (coins, experience, matches, stars, ...)
// is read as. Nine digits lie far beyond anything real play reaches, and far
// enough below INT_MAX that the game's sums and products on a count (a made-up
// opponent's statistics, a rolling coin counter) never overflow; a larger
// stored value can only come from a damaged or edited store.
inline constexpr int kStoredCounterMax = 999'999'999;

// How one integer field reads from its piece.
struct IntFieldRule {
  int def = 0;        // kept when the piece is missing or not a number
  int lo = 0;         // smallest sound value
  int hi = INT_MAX;   // largest sound value
  bool operator==(const IntFieldRule&) const = default;
};

// Reads piece i (1-based) into `out` by `rule`. A missing piece leaves `out`
// untouched; a non-number leaves `out` at rule.def; a fraction is rounded
// down; a value outside lo..hi is held at the nearest end. What was mended is
// appended to `mends` as "field i: ..." (nothing for a clean or missing piece).
void readIntField(const std::vector<RecordPiece>& pieces, int i, const IntFieldRule& rule, int& out,
                  std::vector<std::string>& mends);

// Notes the pieces beyond `fieldCount` in `mends`, which the reader ignores.
void noteExtraPieces(const std::vector<RecordPiece>& pieces, int fieldCount,
                     std::vector<std::string>& mends);

// Logs "<key>: loaded with mends: a; b; c" when there is any mend.
void logRecordMends(const std::string& key, const std::vector<std::string>& mends);

// Joins already formatted fields with ",".
std::string joinRecord(const std::vector<std::string>& fields);

// Adds without wrapping round: the sum held within lo..hi.
int addClamped(int value, long long amount, int lo = 0, int hi = INT_MAX);

}  // namespace game
