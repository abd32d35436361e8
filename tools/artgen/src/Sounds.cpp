/*
 * Synthesises the sound effects sample by sample. Each one starts from a silent buffer, gets
 * decaying tones and band-passed noise written or added into it, and passes through Finished as
 * the last step. Levels inside a sound therefore matter only relative to each other. Noise comes
 * from the shared random generator, one value per call, so a sound's length also decides how many
 * values it consumes.
 */
#include "Sounds.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "ArtWriter.h"
#include "Geometry.h"
#include "engine/core/Random.h"

namespace qm::art {
namespace {

constexpr float kPeak = 0.85f;
constexpr float kTwoPi = 2 * kPi;

Samples Silence(float seconds) {
  return Samples(static_cast<size_t>(seconds * kSampleRate), 0.0f);
}

float TimeOf(size_t i) {
  return static_cast<float>(i) / kSampleRate;
}

// Maps the random value from [0, 1] to [-1, 1], centred on silence.
float Noise() {
  return static_cast<float>(Random::Value()) * 2 - 1;
}

// Adds `voice(t)` from `start` seconds on, for as long as the buffer lasts.
void Mix(Samples& out, float start, const std::function<float(float)>& voice) {
  // `start` must not be negative. The voice gets time counted from its own start, and voices
  // overlap by addition.
  for (size_t i = static_cast<size_t>(start * kSampleRate); i < out.size(); ++i) {
    out[i] += voice(TimeOf(i) - start);
  }
}

// A struck tone: quick attack, exponential ring-out, with partials at `ratios` of `freq`.
std::function<float(float)> Bell(float freq, float decay,
                                 std::vector<std::pair<float, float>> partials) {
  return [=](float t) {
    // The 3 ms ramp starts the tone from silence without a jump.
    float attack = std::min(1.0f, t / 0.003f);
    float sum = 0;
    for (auto [ratio, gain] : partials) {
      // Higher partials fade faster: one at ratio 2 dies out twice as quickly as the fundamental.
      sum += gain * std::sin(kTwoPi * freq * ratio * t) * std::exp(-t * ratio / decay);
    }
    return sum * attack;
  };
}

// Two-pole resonant band-pass, for shaping noise.
class BandPass {
 public:
  // A higher `q` narrows the band. The coefficients are divided by a0 once here, so filtering
  // needs no division. The x1 term is zero in this filter, which is why there is no b1_.
  BandPass(float center, float q) {
    float w = kTwoPi * center / kSampleRate, alpha = std::sin(w) / (2 * q);
    float a0 = 1 + alpha;
    b0_ = alpha / a0;
    b2_ = -alpha / a0;
    a1_ = -2 * std::cos(w) / a0;
    a2_ = (1 - alpha) / a0;
  }
  float operator()(float x) {
    float y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older value must be moved on before the newer one replaces it. This history ties a
    // filter to one continuous signal.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

 private:
  float b0_, b2_, a1_, a2_;
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Peak-normalises and fades both ends so nothing clicks or clips.
Samples Finished(Samples s) {
  float peak = 0;
  for (float v : s) peak = std::max(peak, std::fabs(v));
  // An all-zero buffer has no peak to divide by and stays silent.
  if (peak > 0) {
    for (float& v : s) v *= kPeak / peak;
  }
  // A very short attack keeps the transient; a longer release lets ringing tails die out.
  size_t attack = std::min<size_t>(s.size() / 8, kSampleRate / 1000);
  // The fades take at most an eighth and a quarter of the buffer, so they can't overlap in a short
  // sound. Coming after the scaling, they can only lower the peak.
  size_t release = std::min<size_t>(s.size() / 4, kSampleRate / 40);
  for (size_t i = 0; i < attack; ++i) s[i] *= static_cast<float>(i) / static_cast<float>(attack);
  for (size_t i = 0; i < release; ++i) {
    s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(release);
  }
  return s;
}

// A tone gliding from `from` to `to` Hz with a smooth swell, plus airy noise: a swoosh.
Samples Sweep(float from, float to, float seconds) {
  Samples out = Silence(seconds);
  // The noise band sits at three times the geometric mean of the two pitches: about 1980 Hz for
  // 380 to 1150. Both must be positive.
  BandPass air(std::sqrt(from * to) * 3, 0.8f);
  float phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    float u = static_cast<float>(i) / static_cast<float>(out.size());
    float freq = from * std::pow(to / from, u);
    // Adding up the phase keeps the wave continuous while the pitch changes; computing it from
    // freq * t would bend the glide.
    phase += kTwoPi * freq / kSampleRate;
    // The power moves the loudest moment forward, to about 37% of the length.
    float envelope = std::sin(kPi * std::pow(u, 0.7f));
    out[i] =
        envelope * (0.7f * std::sin(phase) + 0.15f * std::sin(2 * phase) + 0.5f * air(Noise()));
  }
  return out;
}

}  // namespace

Samples ClickSound() {
  Samples out = Silence(0.06f);
  BandPass snap(3200, 1.5f);
  for (size_t i = 0; i < out.size(); ++i) {
    float t = TimeOf(i);
    // The slowest decay, 12 ms, has fallen below 1% by the end of the 60 ms buffer.
    out[i] = 0.6f * std::sin(kTwoPi * 1400 * t) * std::exp(-t / 0.008f) +
             0.5f * std::sin(kTwoPi * 220 * t) * std::exp(-t / 0.012f) +
             0.8f * snap(Noise()) * std::exp(-t / 0.0025f);
  }
  return Finished(std::move(out));
}

Samples ChipsSound() {
  Samples out = Silence(0.42f);
  const float hits[] = {0.0f, 0.065f, 0.12f, 0.2f, 0.27f};
  float gain = 1;
  for (float at : hits) {
    // A slightly different pitch per hit keeps the five clinks from sounding identical.
    float pitch = Random::Range(0.95f, 1.08f);
    Mix(out, at,
        [gain, bell = Bell(3100 * pitch, 0.045f,
                           {{1, 0.5f}, {1.47f, 0.35f}, {2.09f, 0.25f}, {2.73f, 0.15f}})](float t) {
          return gain * bell(t);
        });
    // Each hit gets a fresh filter. The lambda is mutable because its copy keeps the filter
    // history from sample to sample.
    BandPass tick(6000, 2);
    Mix(out, at, [gain, tick](float t) mutable {
      return gain * 0.4f * tick(Noise()) * std::exp(-t / 0.002f);
    });
    // The hits fade as 1, 0.8, 0.64, 0.51 and 0.41.
    gain *= 0.8f;
  }
  return Finished(std::move(out));
}

Samples TurnChimeSound() {
  Samples out = Silence(0.58f);
  std::vector<std::pair<float, float>> timbre{{1, 1}, {2, 0.25f}, {3, 0.08f}};
  Mix(out, 0.0f, Bell(783.99f, 0.22f, timbre));    // G5
  // Enters while the first note is still ringing, so the two overlap.
  Mix(out, 0.13f, Bell(1174.66f, 0.26f, timbre));  // D6
  return Finished(std::move(out));
}

Samples CardFlickSound() {
  Samples out = Silence(0.11f);
  BandPass body(2600, 0.9f), slap(1200, 1.2f);
  for (size_t i = 0; i < out.size(); ++i) {
    float t = TimeOf(i);
    float swish = std::min(1.0f, t / 0.004f) * std::exp(-t / 0.022f);
    // The slap sets in at full level after 28 ms. Its filter already runs before that, so it has
    // settled by then.
    float hit = t > 0.028f ? std::exp(-(t - 0.028f) / 0.006f) : 0.0f;
    out[i] = 0.8f * body(Noise()) * swish + 0.9f * slap(Noise()) * hit;
  }
  return Finished(std::move(out));
}

Samples PopupOpenSound() {
  return Finished(Sweep(380, 1150, 0.2f));
}

Samples PopupCloseSound() {
  return Finished(Sweep(1000, 330, 0.2f));
}

}  // namespace qm::art
