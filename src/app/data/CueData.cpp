/*
 * Converts the cue ownership list to its stored text and back, keeping an entry's default and
 * reporting a mend where its piece is unusable.
 */
#include "app/data/CueData.h"

#include "app/data/RecordPieces.h"

namespace game {

std::string cueLockToStored(const CueLockList& lock) {
  std::vector<std::string> parts;
  for (int v : lock) parts.push_back(std::to_string(v));
  return joinRecord(parts);
}

std::vector<std::string> loadCueLock(const std::string& text, CueLockList& lock) {
  lock = defaultCueLock();
  std::vector<std::string> mends;
  const std::vector<RecordPiece> pieces = splitRecord(text);
  // For "1,5" cue 2 stays locked with a mend, while cue 3 has no piece and keeps its default
  // silently.
  for (int i = 1; i <= cue_count && i <= int(pieces.size()); ++i) {
    const RecordPiece& p = pieces[size_t(i - 1)];
    if (p.number && (*p.number == cue_owned || *p.number == cue_locked)) {
      lock[i] = int(*p.number);
    } else {
      mends.push_back("cue " + std::to_string(i) + " \"" + p.text + "\" is neither 1 nor -1, kept " +
                      std::to_string(lock[i]));
    }
  }
  noteExtraPieces(pieces, cue_count, mends);
  return mends;
}

}  // namespace game
