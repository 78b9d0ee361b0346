# One self-play soak run of the game binary, checked from the outside:
# the exit status is 0, the summary says every match was played and ended,
# each one won by a side, and no ball was lost or duplicated. In a sanitized
# build any AddressSanitizer, LeakSanitizer or UndefinedBehaviorSanitizer
# report on standard error fails the run too, whatever the exit status.
#
#   cmake -DBIN=build/billiards -DMODE=8ball [-DGAMES=N] [-DSEED=S | -DDEFAULT_SEED=S]
#         [-DDIFFICULTY=1] [-DOPPONENT=3] [-DWORK_DIR=DIR] [-DSANITIZED=ON]
#         -P tests/soak/SelfPlaySoak.cmake
#
# GAMES falls back to $BILLIARDS_SOAK_GAMES, then to 12 (3 with SANITIZED,
# where a match costs some twenty times more). SEED falls back to
# $BILLIARDS_SOAK_SEED, then to DEFAULT_SEED, then to 1. WORK_DIR holds the
# save folder, the binary's output and its stroke log; it is emptied first,
# removed after a pass and kept after a failure so the run can be read and
# repeated.
#
# Prints one line on standard output:
#   soak ok mode=M seed=S difficulty=D opponent=O matches=N people=P ai=A
#        strokes=.. fouls=.. potted=.. gameSeconds=.. wallSeconds=..
# or "soak FAILED mode=M seed=S ..." followed by the reasons.
cmake_minimum_required(VERSION 3.20)

foreach(required BIN MODE)
  if(NOT DEFINED ${required} OR "${${required}}" STREQUAL "")
    message(FATAL_ERROR "SelfPlaySoak: -D${required}=... is required")
  endif()
endforeach()

if(NOT DEFINED GAMES OR "${GAMES}" STREQUAL "")
  if(NOT "$ENV{BILLIARDS_SOAK_GAMES}" STREQUAL "")
    set(GAMES "$ENV{BILLIARDS_SOAK_GAMES}")
  elseif(SANITIZED)
    set(GAMES 3)
  else()
    set(GAMES 12)
  endif()
endif()
if(NOT DEFINED SEED OR "${SEED}" STREQUAL "")
  if(NOT "$ENV{BILLIARDS_SOAK_SEED}" STREQUAL "")
    set(SEED "$ENV{BILLIARDS_SOAK_SEED}")
  elseif(DEFINED DEFAULT_SEED)
    set(SEED "${DEFAULT_SEED}")
  else()
    set(SEED 1)
  endif()
endif()
if(NOT DEFINED DIFFICULTY OR "${DIFFICULTY}" STREQUAL "")
  set(DIFFICULTY 1)
endif()
if(NOT DEFINED OPPONENT OR "${OPPONENT}" STREQUAL "")
  set(OPPONENT 3)
endif()
foreach(number GAMES SEED DIFFICULTY OPPONENT)
  if(NOT "${${number}}" MATCHES "^[0-9]+$")
    message(FATAL_ERROR "SelfPlaySoak: ${number} must be a whole number, not \"${${number}}\"")
  endif()
endforeach()
if(GAMES LESS 1)
  message(FATAL_ERROR "SelfPlaySoak: GAMES must be at least 1")
endif()
if(NOT EXISTS "${BIN}")
  message(FATAL_ERROR "SelfPlaySoak: the game binary \"${BIN}\" is missing; build it first")
endif()

if(NOT DEFINED WORK_DIR OR "${WORK_DIR}" STREQUAL "")
  string(RANDOM LENGTH 8 tag)
  set(WORK_DIR "${CMAKE_CURRENT_BINARY_DIR}/soak-${MODE}-${SEED}-${tag}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/data")

# Headless needs no display or sound card; the dummy drivers make sure
# nothing is opened even if the binary's own guard were to slip.
set(ENV{SDL_VIDEODRIVER} dummy)
set(ENV{SDL_AUDIODRIVER} dummy)

# A run is cut off as hung after 20 wall seconds a match (a dozen matches
# normally take a few seconds together), twenty times that when sanitized.
math(EXPR timeout "60 + ${GAMES} * 20")
if(SANITIZED)
  math(EXPR timeout "${timeout} * 20")
endif()

execute_process(
  COMMAND "${BIN}" --headless --selfplay --mode ${MODE} --games ${GAMES}
          --difficulty ${DIFFICULTY} --opponent ${OPPONENT} --seed ${SEED}
          --data-dir "${WORK_DIR}/data" --log "${WORK_DIR}/strokes.jsonl"
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  RESULT_VARIABLE rc
  TIMEOUT ${timeout})
file(WRITE "${WORK_DIR}/stdout.txt" "${out}")
file(WRITE "${WORK_DIR}/stderr.txt" "${err}")

set(problems "")
set(head "mode=${MODE} seed=${SEED} difficulty=${DIFFICULTY} opponent=${OPPONENT}")

if(NOT "${rc}" STREQUAL "0")
  list(APPEND problems "the binary ended with \"${rc}\" (expected exit status 0)")
endif()

# Sanitizer reports: the first lines of the first one are shown.
if(SANITIZED)
  string(REGEX MATCH "(ERROR: (Address|Leak)Sanitizer|[^\n]*runtime error:|WARNING: AddressSanitizer)[^\n]*(\n[^\n]*)?(\n[^\n]*)?(\n[^\n]*)?(\n[^\n]*)?(\n[^\n]*)?(\n[^\n]*)?" report "${err}")
  if(NOT "${report}" STREQUAL "")
    string(REPLACE ";" "," report "${report}")
    list(APPEND problems "sanitizer report:\n${report}")
  endif()
endif()

# The summary is the one JSON object on standard output.
string(STRIP "${out}" summary)
string(REPLACE ";" "," summary "${summary}")
string(JSON matches ERROR_VARIABLE jerr GET "${summary}" matches)
if(jerr)
  list(APPEND problems "no readable JSON summary on standard output: \"${summary}\"")
else()
  set(fields "")
  foreach(key mode unfinished unaccounted strokes fouls potted frames gameSeconds wallSeconds)
    string(JSON ${key} ERROR_VARIABLE jerr GET "${summary}" ${key})
    if(jerr)
      list(APPEND problems "the summary has no \"${key}\"")
      set(${key} 0)
    endif()
  endforeach()
  string(JSON people ERROR_VARIABLE jerr GET "${summary}" wins people)
  if(jerr)
    list(APPEND problems "the summary has no wins.people")
    set(people 0)
  endif()
  string(JSON ai ERROR_VARIABLE jerr GET "${summary}" wins ai)
  if(jerr)
    list(APPEND problems "the summary has no wins.ai")
    set(ai 0)
  endif()
  string(JSON firstProblem ERROR_VARIABLE jerr GET "${summary}" firstProblem)
  if(jerr)
    set(firstProblem "")
  endif()
  string(REPLACE ";" "," firstProblem "${firstProblem}")

  if(NOT "${mode}" STREQUAL "${MODE}")
    list(APPEND problems "the summary is of mode \"${mode}\", not \"${MODE}\"")
  endif()
  if(NOT matches EQUAL GAMES)
    list(APPEND problems "${matches} matches played of ${GAMES}")
  endif()
  if(NOT unfinished EQUAL 0)
    list(APPEND problems "${unfinished} matches did not end")
  endif()
  if(NOT unaccounted EQUAL 0)
    list(APPEND problems "${unaccounted} strokes lost or duplicated a ball, the first in ${firstProblem}")
  endif()
  math(EXPR decided "${people} + ${ai}")
  math(EXPR ended "${matches} - ${unfinished}")
  if(NOT decided EQUAL ended)
    list(APPEND problems "${decided} wins for ${ended} ended matches")
  endif()
  # Every match needs a stroke to end, and a rack is never cleared without a pot.
  if(strokes LESS matches)
    list(APPEND problems "only ${strokes} strokes in ${matches} matches")
  endif()
  if(potted LESS 1)
    list(APPEND problems "no ball was potted in ${matches} matches")
  endif()
  if(frames LESS 1)
    list(APPEND problems "no frame was played")
  endif()
endif()

if(problems)
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo "soak FAILED ${head} games=${GAMES}")
  string(REPLACE ";" "\n  - " reasons "${problems}")
  message(FATAL_ERROR
    "self-play soak failed (${head} games=${GAMES}):\n  - ${reasons}\n"
    "Repeat: ${BIN} --headless --selfplay --mode ${MODE} --games ${GAMES} --difficulty ${DIFFICULTY}"
    " --opponent ${OPPONENT} --seed ${SEED} --data-dir <empty folder>\n"
    "Output, stroke log and save folder kept in ${WORK_DIR}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E echo
  "soak ok ${head} matches=${matches} people=${people} ai=${ai} strokes=${strokes} fouls=${fouls} potted=${potted} gameSeconds=${gameSeconds} wallSeconds=${wallSeconds}")
file(REMOVE_RECURSE "${WORK_DIR}")
