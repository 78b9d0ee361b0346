// The stored records (player record, statistics, level progress, cue locks,
// achievement states): any text reads, mended where damaged, and what it
// reads to writes back to a record that reads the same with nothing to mend.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/data/CueData.h"
#include "app/data/GameData.h"
#include "app/data/LevelData.h"
#include "app/data/RecordPieces.h"
#include "app/data/StatisticsList.h"
#include "engine/core/Log.h"

namespace {

template <class Record>
void roundTrip(const std::string& text) {
  Record r;
  r.loadStored(text);
  Record again;
  if (!again.loadStored(r.toStored()).empty() || !(again == r)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The mends' log lines say nothing new here, millions of times over.
  static const bool quiet = (eng::setLogSink([](const std::string&) {}), true);
  (void)quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  game::splitRecord(text);
  game::parseRecordNumber(text);
  roundTrip<game::GameDataRecord>(text);
  roundTrip<game::StatisticsList>(text);
  const std::string level = game::LevelProgress::fromStored(text).toStored();
  if (game::LevelProgress::fromStored(level).toStored() != level) std::abort();
  game::CueLockList lock = game::defaultCueLock();
  game::loadCueLock(text, lock);
  game::CueLockList back = game::defaultCueLock();
  if (!game::loadCueLock(game::cueLockToStored(lock), back).empty() ||
      game::cueLockToStored(back) != game::cueLockToStored(lock))
    std::abort();
  return 0;
}
