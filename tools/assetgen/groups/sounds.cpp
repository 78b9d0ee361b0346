// The sound effects: one short synthesized sound per event of the game, at
// the paths the audio service plays. Each is mono, 44.1 kHz, faded at both
// ends and normalized just under full scale; loops are seamless instead.
#include <cmath>
#include <vector>

#include "AssetTable.h"
#include "audio/Signal.h"
#include "audio/Voices.h"
#include "kit/Rng.h"

namespace assetgen {
namespace {

// Band-limited noise: a hit of white noise through a band-pass.
Signal noiseBand(Rng& rng, double seconds, double attack, double decay, double hz, double q) {
  Signal s = noiseHit(rng, seconds, attack, decay);
  Biquad bp = Biquad::bandpass(hz, q);
  bp.run(s);
  return s;
}

// Filters a loop as if it had always been looping: the filter runs over it
// once to settle, then again for real, so the end flows into the start.
void filterLoop(Signal& s, Biquad f) {
  for (size_t i = 0; i < s.size(); ++i) f(s[i]);
  f.run(s);
}

// --- Buttons and the table.

// A soft plastic key: a short bright tick on a small body.
Audio btnpress() {
  Rng rng(101);
  Signal s(0.09);
  s.mix(additive(1850, 0.09, {{1, 1, 0.010}, {2.31, 0.35, 0.005}}, 0.0004), 0, 0.55);
  s.mix(thump(980, 640, 0.008, 0.018, 0.09), 0, 0.9);
  s.mix(noiseBand(rng, 0.012, 0.0003, 0.0016, 3600, 1.3), 0, 1.2);
  return finishEffect(s, 0.0004, 0.01);
}

// How one pocket variant rattles: the ball knocks against the jaws before
// it falls, the pocket's hollow rings at its own pitch, and it settles with
// a few knocks of its own rhythm.
struct Rattle {
  unsigned seed;
  double body;                     // Hz of the hollow pocket
  std::vector<double> jawKnocks;   // seconds of the knocks against the jaws, before the fall
  double fallAt;                   // seconds: the thunk of the fall
  std::vector<double> settle;      // seconds after the fall of the small settling knocks
};

// A ball falling into a pocket: knocks on the jaws, a hollow thunk, then
// rolling down the track.
Audio hole(const Rattle& r) {
  Rng rng(r.seed);
  const double fall = r.fallAt;
  Signal s(0.85 + fall);
  for (size_t k = 0; k < r.jawKnocks.size(); ++k) {
    // Ball on the jaw's rubber-clad edge: a dull knock with a short click on top.
    const double at = r.jawKnocks[k], g = 1.0 - 0.25 * double(k);
    s.mix(thump(420, 260, 0.006, 0.02, 0.08), at, 0.55 * g);
    s.mix(noiseBand(rng, 0.02, 0.0002, 0.0025, 2300 - 300 * double(k), 2.5), at, 0.7 * g);
  }
  s.mix(thump(r.body * 0.58, 82, 0.03, 0.11, 0.5), fall, 1.0);
  s.mix(noiseBand(rng, 0.3, 0.001, 0.05, r.body, 5), fall, 2.2);  // the hollow pocket resonating
  s.mix(noiseBand(rng, 0.05, 0.0005, 0.006, 1400, 1.5), fall, 0.8);
  // The roll: low rumble with the rhythm of a turning ball.
  Signal roll = noiseHit(rng, 0.62, 0.04, 0.22);
  Biquad lp = Biquad::lowpass(260, 1.2);
  lp.run(roll);
  for (size_t i = 0; i < roll.size(); ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    roll[i] *= static_cast<float>(0.65 + 0.35 * std::sin(2 * M_PI * (13 - 6 * t) * t));
  }
  s.mix(roll, fall + 0.07, 3.0);
  for (size_t k = 0; k < r.settle.size(); ++k)
    s.mix(noiseBand(rng, 0.03, 0.0003, 0.004, 1200 - double(k) * 120, 3), fall + r.settle[k], 0.5 - double(k) * 0.1);
  return finishEffect(s, 0.001, 0.05);
}

// The three pockets' voices: a clean drop, one knock on a jaw, and a ball
// that rattles twice between the jaws before it goes down.
Audio hole1() { return hole({102, 330, {}, 0, {0.16, 0.27, 0.36, 0.43}}); }
Audio hole2() { return hole({112, 290, {0}, 0.07, {0.12, 0.25, 0.33}}); }
Audio hole3() { return hole({122, 370, {0, 0.075}, 0.15, {0.14, 0.22, 0.31, 0.4}}); }

// A ball against a cushion: the rubber's deep, short thud with the dull
// knock of the ball, no ring of hard resin.
Audio cushion() {
  Rng rng(123);
  Signal s(0.22);
  s.mix(thump(150, 68, 0.018, 0.06, 0.22), 0, 1.0);
  s.mix(thump(330, 190, 0.006, 0.018, 0.06), 0, 0.45);
  Signal knock = noiseBand(rng, 0.05, 0.0004, 0.008, 720, 1.2);
  Biquad lp = Biquad::lowpass(1500);
  lp.run(knock);
  s.mix(knock, 0, 1.1);
  return finishEffect(s, 0.0004, 0.03);
}

// Two balls meeting: a sharp, short click of hard resin.
Audio collision() {
  Rng rng(103);
  Signal s(0.12);
  s.mix(additive(3150, 0.12, {{1, 1, 0.011}, {1.48, 0.6, 0.008}, {2.29, 0.35, 0.005}, {0.51, 0.3, 0.02}}, 0.0002),
        0, 1.0);
  Signal tick = noiseHit(rng, 0.006, 0.0002, 0.0009);
  Biquad hp = Biquad::highpass(2500);
  hp.run(tick);
  s.mix(tick, 0, 0.8);
  return finishEffect(s, 0.0002, 0.02);
}

// The cue's tip on the cue ball: a woody tock.
Audio pole() {
  Rng rng(104);
  Signal s(0.25);
  s.mix(additive(610, 0.25, {{1, 1, 0.045}, {2.03, 0.3, 0.02}, {3.87, 0.14, 0.01}}, 0.0005), 0, 0.9);
  s.mix(thump(1200, 720, 0.004, 0.02, 0.1), 0, 0.6);
  s.mix(thump(260, 170, 0.01, 0.04, 0.2), 0, 0.6);
  s.mix(noiseBand(rng, 0.03, 0.0003, 0.005, 1900, 1.4), 0, 1.0);
  return finishEffect(s, 0.0003, 0.03);
}

// --- Match flow.

// The turn passes: a soft two-tone chime, rising.
Audio turn() {
  Signal s(1.1);
  s.mix(chime(midiHz(76), 1.0, 0.38), 0, 0.8);
  s.mix(chime(midiHz(81), 0.95, 0.42), 0.15, 0.8);
  return finishEffect(s, 0.002, 0.08);
}

// The shot clock runs out: two short buzzes.
Audio timeout() {
  Signal s(0.62);
  for (int b = 0; b < 2; ++b) {
    double start = b * 0.32, len = 0.24;
    Signal buzz(len);
    double phase = 0;
    for (size_t i = 0; i < buzz.size(); ++i) {
      double t = static_cast<double>(i) / kSampleRate;
      phase += 2 * M_PI * 146 / kSampleRate;
      double v = 0;
      for (int n = 1; n <= 15; n += 2) v += std::sin(n * phase) / n;   // square-ish
      v *= 0.8 + 0.2 * std::sin(2 * M_PI * 31 * t);                    // a rough edge
      double env = std::fmin(1.0, t / 0.006) * std::fmin(1.0, (len - t) / 0.02);
      buzz[i] = static_cast<float>(v * env);
    }
    Biquad lp = Biquad::lowpass(2600);
    lp.run(buzz);
    s.mix(buzz, start, 1.0);
  }
  return finishEffect(s, 0.002, 0.02);
}

// The shot clock's last seconds: tick-tock every half second for 5 s, a
// little louder towards the end.
Audio countDown() {
  Rng rng(107);
  Signal s(5.0);
  for (int k = 0; k < 10; ++k) {
    bool tick = k % 2 == 0;
    double hz = tick ? 2350 : 1720;
    Signal one = additive(hz, 0.1, {{1, 1, 0.009}, {1.51, 0.4, 0.005}}, 0.0003);
    one.mix(noiseBand(rng, 0.02, 0.0002, 0.002, hz * 1.4, 1.5), 0, 0.9);
    s.mix(one, k * 0.5, 0.7 + 0.3 * k / 9.0);
  }
  return finishEffect(s, 0.0003, 0.02);
}

// Fine-turning the cue: a tiny tick.
Audio turnCue() {
  Rng rng(108);
  Signal s(0.035);
  s.mix(additive(3900, 0.035, {{1, 1, 0.0035}}, 0.0002), 0, 1.0);
  s.mix(noiseBand(rng, 0.01, 0.0002, 0.0012, 5200, 1.5), 0, 0.7);
  return finishEffect(s, 0.0002, 0.008);
}

// A score or combo appears: a short swoosh rising through the band.
Audio scoreShow() {
  Rng rng(109);
  const double len = 0.5;
  Signal s(len);
  Biquad bp = Biquad::bandpass(500, 1.1);
  for (size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i) / kSampleRate, u = t / len;
    bp.setBandpass(450 * std::pow(8.0, std::sin(u * M_PI * 0.62)), 1.1);
    double env = std::pow(std::sin(M_PI * std::pow(u, 0.8)), 2);
    s[i] = static_cast<float>(bp(rng.noise()) * env);
  }
  return finishEffect(s, 0.005, 0.05);
}

// A bright rising arpeggio: C E G C, quick.
Audio addScore() {
  Signal s(0.8);
  const int notes[] = {84, 88, 91, 96};
  for (int k = 0; k < 4; ++k) {
    s.mix(additive(midiHz(notes[k]), 0.6, {{1, 1, 0.16}, {2, 0.3, 0.07}, {3, 0.12, 0.04}}, 0.002), k * 0.065,
          0.6 + 0.1 * k);
  }
  return finishEffect(s, 0.002, 0.06);
}

// A falling tone.
Audio lessScore() {
  Signal s = glide(560, 250, 0.5, true);
  Signal low = glide(280, 125, 0.5, true);
  s.mix(low, 0, 0.35);
  Biquad lp = Biquad::lowpass(1800);
  lp.run(s);
  return finishEffect(s, 0.004, 0.06);
}

// Brass notes played together (a chord) or one after another.
void brassChord(Signal& s, std::initializer_list<int> notes, double at, double hold, double velocity, double gain) {
  for (int n : notes) s.mix(brass(midiHz(n), hold, velocity), at, gain);
}

// A short fanfare: G C E up to a held G over a C chord, with a sparkle.
Audio win() {
  Rng rng(111);
  Signal s(1.9);
  const int run[] = {67, 72, 76};
  for (int k = 0; k < 3; ++k) brassChord(s, {run[k]}, k * 0.13, 0.1, 0.8, 0.45);
  brassChord(s, {79}, 0.39, 0.85, 0.9, 0.5);
  brassChord(s, {60, 64, 67, 72}, 0.39, 0.85, 0.6, 0.22);
  Signal crash = noiseHit(rng, 1.3, 0.002, 0.35);
  Biquad hp = Biquad::highpass(6500);
  hp.run(crash);
  s.mix(crash, 0.39, 0.1);
  for (int k = 0; k < 6; ++k) s.mix(chime(midiHz(96 + (k % 3) * 4), 0.5, 0.15), 0.45 + k * 0.07, 0.08);
  return finishEffect(s, 0.003, 0.15);
}

// A short descending phrase, soft: G F# F, down to a held E.
Audio lose() {
  Signal s(1.7);
  const int run[] = {67, 66, 65};
  for (int k = 0; k < 3; ++k) brassChord(s, {run[k], run[k] - 12}, k * 0.3, 0.24, 0.35, 0.4);
  brassChord(s, {64, 52}, 0.9, 0.45, 0.3, 0.4);
  Biquad lp = Biquad::lowpass(1500);
  lp.run(s);
  return finishEffect(s, 0.004, 0.15);
}

// --- Lobby and rewards.

// Matchmaking searching: a soft blip.
Audio online() {
  Signal s = thump(820, 1150, 0.03, 0.05, 0.16);
  return finishEffect(s, 0.002, 0.02);
}

// An opponent is found: a bright chord, lightly strummed.
Audio onlineResult() {
  Signal s(1.4);
  const int notes[] = {72, 76, 79, 84, 86};
  for (int k = 0; k < 5; ++k) s.mix(chime(midiHz(notes[k]), 1.2, 0.5), k * 0.018, 0.35);
  return finishEffect(s, 0.002, 0.1);
}

// A new cue: a shimmer of high glints over a soft rising tone.
Audio unlockCue() {
  Rng rng(116);
  Signal s(1.5);
  Signal pad = glide(392, 784, 1.3, false);
  for (size_t i = 0; i < pad.size(); ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    pad[i] *= static_cast<float>(0.6 + 0.4 * std::sin(2 * M_PI * 9 * t)) * static_cast<float>(std::sin(M_PI * t / 1.3));
  }
  s.mix(pad, 0, 0.25);
  const int scale[] = {0, 2, 4, 7, 9};
  for (int k = 0; k < 34; ++k) {
    double at = 1.1 * std::pow(k / 34.0, 0.9);
    int note = 84 + scale[rng.next() % 5] + 12 * static_cast<int>(rng.next() % 2) + (k * 12) / 34;
    s.mix(chime(midiHz(note), 0.4, 0.12), at, 0.18 * (0.5 + rng.uniform()));
  }
  return finishEffect(s, 0.003, 0.12);
}

// Coins raining down: a cascade of small metallic clinks, thinning out.
Audio goldDrop() {
  Rng rng(117);
  Signal s(1.9);
  for (int k = 0; k < 42; ++k) {
    double u = k / 42.0;
    double at = 1.5 * std::pow(u, 1.5) + rng.range(0, 0.03);
    double hz = rng.range(2400, 4300);
    s.mix(clink(rng, hz, rng.range(0.03, 0.07)), at, (1.0 - 0.55 * u) * rng.range(0.5, 1.0));
  }
  return finishEffect(s, 0.0005, 0.1);
}

// A gift opens: a pop, then sparkles.
Audio giftOpen() {
  Rng rng(118);
  Signal s(1.1);
  s.mix(thump(950, 170, 0.012, 0.035, 0.2), 0, 1.0);
  Signal puff = noiseHit(rng, 0.08, 0.0005, 0.012);
  Biquad lp = Biquad::lowpass(2400);
  lp.run(puff);
  s.mix(puff, 0, 0.8);
  const int scale[] = {0, 4, 7, 11, 14};
  for (int k = 0; k < 12; ++k) {
    int note = 88 + scale[rng.next() % 5] + (k / 4) * 2;
    s.mix(chime(midiHz(note), 0.45, 0.1), 0.06 + k * 0.05 + rng.range(0, 0.02), 0.3 * (1 - k / 14.0));
  }
  return finishEffect(s, 0.0005, 0.1);
}

// The experience bar filling: a rising sweep of about 2 s that ticks softly.
Audio loadBar() {
  Signal s = glide(330, 1320, 2.0, false);
  Signal fifth = glide(495, 1980, 2.0, false);
  s.mix(fifth, 0, 0.25);
  for (size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    s[i] *= static_cast<float>(0.7 + 0.3 * std::cos(2 * M_PI * 14 * t));
  }
  return finishEffect(s, 0.01, 0.15);
}

// Level up: a triumphant arpeggio into a held chord with bells.
Audio levelUp() {
  Signal s(1.9);
  const int run[] = {72, 76, 79, 84};
  for (int k = 0; k < 4; ++k) brassChord(s, {run[k]}, k * 0.09, 0.08, 0.85, 0.42);
  brassChord(s, {72, 76, 79, 84}, 0.36, 0.9, 0.8, 0.25);
  for (int k = 0; k < 4; ++k) s.mix(chime(midiHz(run[k] + 24), 0.8, 0.3), 0.36 + k * 0.06, 0.12);
  return finishEffect(s, 0.003, 0.15);
}

// The result stars: three pings, each higher.
Audio star(int index) {
  const int notes[] = {88, 91, 96};
  double hz = midiHz(notes[index - 1]);
  Signal s = additive(hz, 0.9, {{1, 1, 0.32}, {2.76, 0.22, 0.09}, {5.40, 0.08, 0.04}, {2, 0.15, 0.15}}, 0.001);
  return finishEffect(s, 0.001, 0.08);
}

// --- The slot machine.

// Pulling the lever: a ratchet that quickens, then the lever's stop.
Audio slotRun() {
  Rng rng(121);
  Signal s(0.7);
  double at = 0;
  for (int k = 0; k < 11; ++k) {
    Signal click = noiseBand(rng, 0.03, 0.0002, 0.004, 2300, 2.5);
    click.mix(additive(1450, 0.03, {{1, 1, 0.006}}, 0.0002), 0, 0.4);
    s.mix(click, at, 0.8);
    at += 0.052 - 0.0025 * k;
  }
  s.mix(thump(210, 95, 0.02, 0.07, 0.25), at + 0.02, 1.0);
  s.mix(noiseBand(rng, 0.05, 0.0003, 0.01, 900, 1.5), at + 0.02, 0.6);
  return finishEffect(s, 0.0003, 0.05);
}

// The reels spinning: exactly 1 s that repeats without a seam. Three reels
// click 12 times a second each, out of step, over a low whir.
Audio slotAction() {
  Rng rng(122);
  const size_t n = kSampleRate;  // 1 s: 12 clicks a second fit it exactly
  Signal s = Signal::ofSamples(n);
  const size_t spacing = n / 12;
  for (int reel = 0; reel < 3; ++reel) {
    double hz = 1900 + reel * 260;
    for (int k = 0; k < 12; ++k) {
      Signal click = noiseBand(rng, 0.025, 0.0002, 0.003, hz, 2.5);
      click.mix(additive(hz * 0.6, 0.025, {{1, 1, 0.004}}, 0.0002), 0, 0.3);
      size_t at = k * spacing + reel * spacing / 3 + rng.next() % 60;
      s.mixWrapped(click, at, 0.55 * rng.range(0.8, 1.0));
    }
  }
  Signal whir = Signal::ofSamples(n);
  for (size_t i = 0; i < n; ++i) whir[i] = rng.noise();
  filterLoop(whir, Biquad::lowpass(300, 0.9));
  for (size_t i = 0; i < n; ++i) {
    // Two swells a second, a whole number per loop.
    whir[i] *= static_cast<float>(0.8 + 0.2 * std::sin(2 * M_PI * 2.0 * i / n));
  }
  s.mixWrapped(whir, 0, 1.4);
  removeDc(s);  // settles well before the end; nothing audible at the seam
  normalize(s, 0.75);
  Audio a;
  a.samples.assign(s.data(), s.data() + s.size());
  return a;
}

// A reel stopping: a clunk; slot1 lowest, slot3 highest. The reels stop 3,
// 2, 1 and play slot1, slot2, slot3 in that order, so the stops rise.
Audio slotStop(int number) {
  Rng rng(130 + number);
  const double base[] = {0, 130, 164, 207};
  double hz = base[number];
  Signal s(0.4);
  s.mix(thump(hz * 2.2, hz, 0.012, 0.08, 0.35), 0, 1.0);
  s.mix(noiseBand(rng, 0.05, 0.0003, 0.012, hz * 5, 2), 0, 0.9);
  s.mix(clink(rng, hz * 9, 0.05), 0.004, 0.12);
  return finishEffect(s, 0.0003, 0.04);
}

// The slot pays: a jingle of coins climbing a scale, ending on a bell.
Audio slotCoin() {
  Rng rng(134);
  Signal s(1.3);
  const int scale[] = {79, 81, 83, 86, 88, 91, 93, 95, 98, 100};
  for (int k = 0; k < 10; ++k) {
    s.mix(clink(rng, midiHz(scale[k]) * 1.5, 0.05), k * 0.06, 0.5);
    s.mix(chime(midiHz(scale[k]), 0.25, 0.07), k * 0.06, 0.25);
  }
  s.mix(chime(midiHz(91), 0.7, 0.3), 0.62, 0.4);
  s.mix(chime(midiHz(98), 0.7, 0.3), 0.62, 0.3);
  return finishEffect(s, 0.0005, 0.1);
}

// The slot's result: ta-da.
Audio slotGet() {
  Rng rng(135);
  Signal s(1.5);
  brassChord(s, {67, 71, 74}, 0, 0.1, 0.75, 0.3);
  brassChord(s, {72, 76, 79, 84}, 0.17, 0.8, 0.85, 0.3);
  Signal crash = noiseHit(rng, 1.1, 0.002, 0.3);
  Biquad hp = Biquad::highpass(7000);
  hp.run(crash);
  s.mix(crash, 0.17, 0.09);
  return finishEffect(s, 0.003, 0.12);
}

void fill(AssetTable& t) {
  struct Effect {
    const char* path;
    Audio (*make)();
  };
  const Effect effects[] = {
      {"sound/btnpress.ogg", btnpress},
      {"sound/Hole.ogg", hole1},
      {"sound/Hole2.ogg", hole2},
      {"sound/Hole3.ogg", hole3},
      {"sound/cushion.ogg", cushion},
      {"sound/collision.ogg", collision},
      {"sound/Pole.ogg", pole},
      {"sound/Turn.ogg", turn},
      {"sound/timeout.ogg", timeout},
      {"sound/count_down.ogg", countDown},
      {"sound/turncue.ogg", turnCue},
      {"sound/scoreshow.ogg", scoreShow},
      {"sound/Add.ogg", addScore},
      {"sound/Less.ogg", lessScore},
      {"sound/Win.ogg", win},
      {"sound/Lose.ogg", lose},
      {"sound/online.ogg", online},
      {"sound/onlineresult.ogg", onlineResult},
      {"sound/unlockcue.ogg", unlockCue},
      {"sound/golddrop.ogg", goldDrop},
      {"sound/giftOpen.ogg", giftOpen},
      {"sound/loadbar.ogg", loadBar},
      {"sound/lvup.ogg", levelUp},
      {"sound/star1.ogg", [] { return star(1); }},
      {"sound/star2.ogg", [] { return star(2); }},
      {"sound/star3.ogg", [] { return star(3); }},
      {"sound/slotrun.ogg", slotRun},
      {"sound/slot1.ogg", [] { return slotStop(1); }},
      {"sound/slot2.ogg", [] { return slotStop(2); }},
      {"sound/slot3.ogg", [] { return slotStop(3); }},
      {"sound/slotcoin.ogg", slotCoin},
      {"sound/slotget.ogg", slotGet},
  };
  for (const Effect& e : effects) {
    SoundDef def;
    def.path = e.path;
    def.make = e.make;
    t.sound(def);
  }
  SoundDef loop;
  loop.path = "sound/slotaction.ogg";
  loop.make = slotAction;
  loop.loop = true;
  t.sound(loop);
}

const AssetGroup group("sounds", fill);

}  // namespace
}  // namespace assetgen
