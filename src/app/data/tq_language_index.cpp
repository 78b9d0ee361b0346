/*
 * Defines the one shared language setting that the text lookups read.
 */
#include "app/data/tq_language_index.h"

namespace game {

int CurrentLanguageType = Language_EN;

}  // namespace game
