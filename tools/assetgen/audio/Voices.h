// The instruments the effects and the music are played on. Each returns one
// note as a mono signal starting at time 0, peak around 1 before mixing.
#pragma once

#include <initializer_list>

#include "audio/Signal.h"
#include "kit/Rng.h"

namespace assetgen {

// One partial of an additive tone: frequency ratio to the fundamental,
// relative amplitude, and decay time constant in seconds.
struct Partial {
  double ratio;
  double amp;
  double decay;
};

// An additive tone of the given partials with a short attack: chimes,
// pings, bells. Lasts seconds; the partials' decays shape it.
Signal additive(double hz, double seconds, std::initializer_list<Partial> partials, double attack = 0.003);

// A soft chime: mostly fundamental, a touch of octave and an inharmonic shimmer.
Signal chime(double hz, double seconds, double decay = 0.5);

// A small metal clink (a coin on a coin, a bell's strike): bar-mode partials
// around hz, each a little detuned by rng.
Signal clink(Rng& rng, double hz, double decay = 0.06);

// A sine whose pitch falls exponentially from hz0 to hz1 with time constant
// fall, under an exponential decay: thumps, pops, clunks, kicks.
Signal thump(double hz0, double hz1, double fall, double decay, double seconds);

// A sine (or, with harmonics, a softened triangle) gliding from hz0 to hz1
// over the whole length, with a gentle attack and release.
Signal glide(double hz0, double hz1, double seconds, bool triangle = false);

// White noise under an attack and exponential decay, unfiltered.
Signal noiseHit(Rng& rng, double seconds, double attack, double decay);

// An electric piano note in the tine style (two FM pairs), held for
// seconds then released; velocity 0..1 shapes loudness and brightness.
Signal electricPiano(double hz, double seconds, double velocity);

// A plucked bass note, held for seconds then damped.
Signal pluckedBass(double hz, double seconds, double velocity);

// A warm brass-like note with a bright attack and a late vibrato.
Signal brass(double hz, double seconds, double velocity);

}  // namespace assetgen
