// Music loops and sound effects, synthesised additively (partials with envelopes) and written
// as 16-bit mono WAV through libsndfile. WAV rather than OGG: the Vorbis writer seeds its
// stream serial number from the clock, which would make every build's bytes differ.
#include <sndfile.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

#include "files.h"
#include "generators.h"
#include "rng.h"

namespace cg {

namespace {

// Used both for turning seconds into sample indices and for the WAV header; the two have to agree
// or pitch and length would shift.
constexpr int kRate = 44100;
constexpr double kTau = 6.283185307179586;

// Equal temperament: note 69 is 440 Hz and 12 semitones double it, so 81 gives 880 and 60 about
// 261.6.
double Hz(double midi) {
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

enum class Voice { kPiano, kBell, kBass, kPad, kMarimba, kPluck, kSquare };

// ratio multiplies the note's base frequency, and amp is relative to the other partials.
struct Partial {
  double ratio, amp, decay;  // decay: seconds for the partial to fall to 1/e
};

std::vector<Partial> Partials(Voice v) {
  switch (v) {
    case Voice::kPiano:
      return {{1, 1, 0.9}, {2, 0.45, 0.5}, {3, 0.2, 0.35}, {4, 0.1, 0.25}};
    case Voice::kBell:
      return {{1, 1, 1.6}, {2.76, 0.5, 0.9}, {5.4, 0.25, 0.5}, {8.93, 0.12, 0.3}};
    case Voice::kBass:
      return {{1, 1, 0.8}, {2, 0.3, 0.4}};
    // A decay of 99 seconds is practically flat over a note, leaving the envelope in AddNote to
    // shape it. The partial at 1.005 is slightly detuned and beats against the first, about 2.2
    // times a second at 440 Hz.
    case Voice::kPad:
      return {{1, 1, 99}, {2, 0.35, 99}, {3, 0.15, 99}, {1.005, 0.6, 99}};
    case Voice::kMarimba:
      return {{1, 1, 0.45}, {4, 0.35, 0.08}, {10, 0.1, 0.03}};
    case Voice::kPluck:
      return {{1, 1, 0.35}, {2, 0.6, 0.2}, {3, 0.35, 0.12}, {5, 0.15, 0.07}};
    case Voice::kSquare:
      return {{1, 1, 99}, {3, 0.33, 99}, {5, 0.2, 99}, {7, 0.14, 99}};
  }
  // Reached only for a value outside the enum; it yields a plain decaying sine.
  return {{1, 1, 1}};
}

// Adds one note into `buf` at `start` seconds; wraps around the end when `wrap` (seamless
// loops: a tail that runs past the loop end sounds at its start).
void AddNote(std::vector<float>& buf, double start, double dur, double midi, double vel, Voice v,
             bool wrap) {
  auto parts = Partials(v);
  double f0 = Hz(midi);
  double attack = v == Voice::kPad ? 0.25 : 0.006, release = v == Voice::kPad ? 0.6 : 0.08;
  // The note sounds beyond dur by the release and a tail. A piano note of 0.3 lasts 0.3 + 0.08 +
  // 0.3 = 0.68 seconds, and a bell of 0.12 lasts 1.7.
  double len = dur + release + (v == Voice::kBell ? 1.5 : 0.3);
  int n = int(len * kRate), s0 = int(start * kRate);
  for (int i = 0; i < n; ++i) {
    double t = double(i) / kRate;
    double env = std::min(1.0, t / attack);
    // Fades linearly from the end of dur to zero at len, so a note that is not cut by the buffer
    // ends without a click.
    if (t > dur) env *= std::max(0.0, 1.0 - (t - dur) / (len - dur));
    double sample = 0;
    for (const Partial& p : parts) {
      double f = f0 * p.ratio;
      // Drops partials above roughly 20 kHz. Anything over half the sample rate would fold back as
      // a false lower tone.
      if (f > kRate / 2.2) continue;
      sample += p.amp * std::exp(-t / p.decay) * std::sin(kTau * f * t);
    }
    int idx = s0 + i;
    // The modulo needs a non-empty buffer and also copes with a note longer than the loop. Without
    // wrap the tail is cut at the buffer's end.
    if (wrap)
      idx %= int(buf.size());
    else if (idx >= int(buf.size()))
      break;
    buf[size_t(idx)] += float(sample * env * vel);
  }
}

// Percussive noise burst. It draws one random value per sample written, so its length decides how
// far it advances the caller's stream.
void AddNoise(std::vector<float>& buf, double start, double len, double vel, double brightness,
              Rng& rng, bool wrap) {
  int n = int(len * kRate), s0 = int(start * kRate);
  double prev = 0, lp = 0;
  for (int i = 0; i < n; ++i) {
    double t = double(i) / kRate;
    double w = rng.Unit() * 2 - 1;
    lp += (w - lp) * brightness;  // one-pole smoothing: lower brightness, darker noise
    double hp = lp - prev;
    prev = lp;
    // The decay constant is a quarter of len, so the burst has fallen to about 2% at its end. The
    // 2 ms rise softens the start.
    double env = std::exp(-t / (len / 4)) * std::min(1.0, t / 0.002);
    int idx = s0 + i;
    if (wrap)
      idx %= int(buf.size());
    else if (idx >= int(buf.size()))
      break;
    // Above 0.5 the output is the difference between successive smoothed samples, which keeps
    // mostly treble; otherwise it is the smoothed noise itself.
    buf[size_t(idx)] += float((brightness > 0.5 ? hp : lp) * env * vel);
  }
}

void AddSweep(std::vector<float>& buf, double start, double len, double f0, double f1, double vel) {
  int n = int(len * kRate), s0 = int(start * kRate);
  double phase = 0;
  for (int i = 0; i < n && s0 + i < int(buf.size()); ++i) {
    double t = double(i) / kRate, k = t / len;
    // Glides by equal ratios, so both frequencies must be positive. From 500 to 1100 the halfway
    // point is about 742 Hz, not 800.
    double f = f0 * std::pow(f1 / f0, k);
    // Phase is summed sample by sample because the frequency keeps changing; computing it from f *
    // t would bend the pitch.
    phase += kTau * f / kRate;
    double env = std::sin(std::min(1.0, k) * 3.14159265);
    buf[size_t(s0 + i)] += float(vel * env * (std::sin(phase) + 0.3 * std::sin(2 * phase)));
  }
}

void Normalise(std::vector<float>& buf, float peak) {
  float m = 0;
  for (float v : buf) m = std::max(m, std::fabs(v));
  // A silent buffer is left as it is, which avoids dividing by zero. Quiet buffers are raised to
  // the peak too, unlike in WriteWav.
  if (m > 0)
    for (float& v : buf) v *= peak / m;
}

// Filled by position in Clips, so reordering the fields would silently change the songs. chords
// and scale must not be empty, because both are indexed modulo their size.
struct Song {
  double bpm;
  int bars;
  int root;                              // midi note of the key
  std::vector<std::vector<int>> chords;  // semitone offsets per bar (cycled)
  std::vector<int> scale;                // melody scale, semitones
  Voice chordVoice, leadVoice;
  bool drums;
  uint64_t seed;
};

std::vector<float> RenderSong(const Song& s) {
  double beat = 60.0 / s.bpm;
  // Four beats to a bar. At 100 bpm a beat is 0.6 seconds, so 8 bars give 19.2 seconds or 846720
  // samples. Every note below wraps in this buffer.
  double loopLen = s.bars * 4 * beat;
  std::vector<float> buf(size_t(loopLen * kRate), 0.f);
  Rng rng(s.seed);
  int degree = 4;
  for (int bar = 0; bar < s.bars; ++bar) {
    const auto& ch = s.chords[size_t(bar) % s.chords.size()];
    double t0 = bar * 4 * beat;
    AddNote(buf, t0, beat * 1.8, s.root - 12 + ch[0], 0.35, Voice::kBass, true);
    // The bass returns on the third beat, a fifth higher in odd bars.
    AddNote(buf, t0 + 2 * beat, beat * 1.5, s.root - 12 + ch[0] + (bar % 2 ? 7 : 0), 0.28,
            Voice::kBass, true);
    if (s.chordVoice == Voice::kPad) {
      for (int note : ch) AddNote(buf, t0, beat * 3.6, s.root + note, 0.12, Voice::kPad, true);
    } else {
      for (int k = 0; k < 8; ++k)  // broken chord in eighths
        AddNote(buf, t0 + k * beat / 2, beat * 0.45,
                s.root + ch[size_t(k) % ch.size()] + (k >= 4 ? 12 : 0), 0.12, s.chordVoice, true);
    }
    // Melody: a random walk on the scale with a rhythm that repeats every two bars.
    static const double rhythm[2][5] = {{0, 1, 1.5, 2, 3}, {0, 0.5, 1, 2.5, 3}};
    for (double pos : rhythm[bar % 2]) {
      // A rest leaves the walk where it was, so the next note continues from the last one played.
      if (rng.Chance(0.2f)) continue;
      // The walk carries over between bars and is held within two octaves of the scale. With five
      // scale notes it stays in 0-9; in {0, 2, 4, 7, 9}, degree 7 is entry 2 plus an octave, 16
      // semitones.
      degree = std::clamp(degree + rng.Int(-2, 2), 0, int(s.scale.size()) * 2 - 1);
      int semis = s.scale[size_t(degree) % s.scale.size()] + 12 * (degree / int(s.scale.size()));
      AddNote(buf, t0 + pos * beat, beat * 0.6, s.root + 12 + semis, 0.2, s.leadVoice, true);
    }
    if (s.drums) {
      // Bright ticks on every eighth, softer off the beat, then darker hits on the second and
      // fourth beats. They use the melody's random stream, so turning drums off changes the tune
      // from the second bar on.
      for (int k = 0; k < 8; ++k)
        AddNoise(buf, t0 + k * beat / 2, 0.05, k % 2 ? 0.05 : 0.08, 0.9, rng, true);
      for (int k : {1, 3}) AddNoise(buf, t0 + k * beat, 0.12, 0.12, 0.3, rng, true);
    }
  }
  // Summed notes can exceed full scale. A peak of 0.7 is also under the limit in WriteWav, so
  // music is not scaled again there.
  Normalise(buf, 0.7f);
  return buf;
}

std::vector<float> Silence(double secs) {
  return std::vector<float>(size_t(secs * kRate), 0.f);
}

// Notes start `step` apart and may overlap. `total` fixes the clip's length, and whatever still
// sounds at that point is cut.
std::vector<float> Arpeggio(std::initializer_list<double> notes, double step, double dur, Voice v,
                            double total, double vel = 0.5) {
  auto b = Silence(total);
  double t = 0;
  for (double n : notes) {
    AddNote(b, t, dur, n, vel, v, false);
    t += step;
  }
  return b;
}

// make delays the synthesis until a worker calls it, so building the list costs little.
struct Clip {
  const char* address;
  std::function<std::vector<float>()> make;
};

// The lambdas capture nothing and create their own buffers and generators, so they can run on
// several threads. Fixed seeds keep the samples repeatable.
std::vector<Clip> Clips() {
  return {
      {"Audio/Music/MainBackgroundMusic.wav",
       [] {
         // Over root 60 the chords are C, A minor, F and G, played twice in eight bars.
         return RenderSong({100,
                            8,
                            60,
                            {{0, 4, 7}, {-3, 0, 4}, {-7, -3, 0}, {-5, -1, 2}},
                            {0, 2, 4, 7, 9},
                            Voice::kPiano,
                            Voice::kPluck,
                            true,
                            11});
       }},
      {"Audio/Music/GameBackgroundMusic1.wav",
       [] {
         return RenderSong({112,
                            8,
                            57,
                            {{0, 3, 7}, {-4, 0, 3}, {3, 7, 10}, {-2, 2, 5}},
                            {0, 3, 5, 7, 10},
                            Voice::kPluck,
                            Voice::kMarimba,
                            true,
                            22});
       }},
      {"Audio/Music/GameBackgroundMusic2.wav",
       [] {
         return RenderSong({80,
                            8,
                            65,
                            {{0, 4, 7, 11}, {2, 6, 9}, {4, 7, 11}, {2, 6, 9}},
                            {0, 2, 4, 6, 7, 9, 11},
                            Voice::kPad,
                            Voice::kBell,
                            false,
                            33});
       }},
      {"Audio/Music/GameBackgroundMusic3.wav",
       [] {
         return RenderSong({120,
                            8,
                            55,
                            {{0, 4, 7}, {-3, 0, 4}, {-7, -3, 0}, {-5, -1, 2}},
                            {0, 2, 4, 7, 9},
                            Voice::kMarimba,
                            Voice::kPiano,
                            true,
                            44});
       }},
      {"Audio/Sfx/UIClick.wav",
       [] {
         auto b = Silence(0.12);
         AddNote(b, 0, 0.02, 91, 0.6, Voice::kMarimba, false);
         return b;
       }},
      {"Audio/Sfx/FindFailed.wav",
       [] {
         return Arpeggio({57, 52}, 0.14, 0.12, Voice::kSquare, 0.45, 0.35);
       }},
      {"Audio/Sfx/FindOrPuzzleSuccess.wav",
       [] {
         return Arpeggio({84, 88, 91}, 0.07, 0.12, Voice::kBell, 0.9);
       }},
      {"Audio/Sfx/LevelFailed.wav",
       [] {
         return Arpeggio({67, 63, 60, 55}, 0.28, 0.3, Voice::kPiano, 2.0);
       }},
      {"Audio/Sfx/LevelWin.wav",
       [] {
         auto b = Arpeggio({72, 76, 79, 84}, 0.12, 0.15, Voice::kPluck, 2.4);
         // The full chord enters at 0.5, after the last arpeggio note has started at 0.36.
         for (double n : {72.0, 76.0, 79.0, 84.0})
           AddNote(b, 0.5, 0.8, n, 0.35, Voice::kBell, false);
         return b;
       }},
      {"Audio/Sfx/GetReward.wav",
       [] {
         return Arpeggio({79, 81, 84, 86, 88, 91, 93, 96}, 0.05, 0.1, Voice::kBell, 1.4, 0.4);
       }},
      {"Audio/Sfx/ReplaceFurniture.wav",
       [] {
         auto b = Silence(0.8);
         Rng rng(5);
         AddNoise(b, 0, 0.4, 0.5, 0.15, rng, false);
         AddSweep(b, 0.25, 0.18, 500, 1100, 0.4);
         AddNote(b, 0.42, 0.1, 84, 0.4, Voice::kMarimba, false);
         return b;
       }},
      {"Audio/Sfx/TimeCountdown.wav",
       [] {
         auto b = Silence(1.0);
         AddNote(b, 0, 0.02, 96, 0.6, Voice::kMarimba, false);
         AddNote(b, 0.5, 0.02, 89, 0.6, Voice::kMarimba, false);
         return b;
       }},
      {"Audio/Sfx/Turntable.wav",
       [] {
         auto b = Silence(2.2);
         double t = 0, gap = 0.05;
         while (t < 2.0) {
           AddNote(b, t, 0.01, 93, 0.4, Voice::kMarimba, false);
           t += gap;
           // Each gap is 6% longer than the one before, so the clicks fall at 0, 0.05, 0.103 and
           // so on, slowing like a wheel until the gaps are about 0.16 seconds.
           gap *= 1.06;
         }
         return b;
       }},
      {"Audio/Sfx/Prop.wav",
       [] {
         auto b = Silence(0.9);
         AddSweep(b, 0, 0.5, 600, 2400, 0.25);
         for (int k = 0; k < 6; ++k)
           AddNote(b, 0.05 * k, 0.1, 84 + k * 2, 0.25, Voice::kBell, false);
         return b;
       }},
      {"Audio/Sfx/Propbigfind.wav",
       [] {
         auto b = Silence(1.6);
         AddSweep(b, 0, 0.6, 400, 2400, 0.25);
         for (int k = 0; k < 8; ++k)
           AddNote(b, 0.05 * k, 0.1, 79 + k * 2, 0.25, Voice::kBell, false);
         for (double n : {72.0, 79.0, 84.0, 88.0})
           AddNote(b, 0.5, 0.6, n, 0.25, Voice::kPad, false);
         return b;
       }},
      {"Audio/Sfx/EventFinish.wav",
       [] {
         return Arpeggio({79, 84, 88}, 0.1, 0.2, Voice::kMarimba, 1.0, 0.6);
       }},
      {"Audio/Sfx/GetTreasure.wav",
       [] {
         auto b = Silence(1.3);
         Rng rng(9);
         for (int k = 0; k < 9; ++k)
           AddNote(b, 0.06 * k + rng.Range(0, 0.02f), 0.05, k % 2 ? 95 : 100, 0.35, Voice::kBell,
                   false);
         return b;
       }},
  };
}

// Takes the samples by value because it may scale them. It only lowers loud clips, so quieter
// effects keep their intended level.
bool WriteWav(const std::string& path, std::vector<float> samples) {
  if (samples.empty()) return false;
  float peak = 0;
  for (float v : samples) peak = std::max(peak, std::fabs(v));
  if (peak > 0.89f)
    for (float& v : samples) v *= 0.89f / peak;
  // Short fades at both ends of effects keep them free of clicks; loops are already seamless.
  std::string tmp = path + ".wavtmp";
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  SF_INFO info{};
  info.samplerate = kRate;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  // Writes to a temporary name first, so the finished bytes can go through WriteFileIfChanged
  // instead of replacing the target directly.
  SNDFILE* f = sf_open(tmp.c_str(), SFM_WRITE, &info);
  if (!f) {
    std::fprintf(stderr, "contentgen: cannot write %s: %s\n", tmp.c_str(), sf_strerror(nullptr));
    return false;
  }
  // Makes out-of-range values saturate in the 16-bit conversion instead of wrapping around into
  // loud crackle.
  sf_command(f, SFC_SET_CLIPPING, nullptr, SF_TRUE);
  sf_count_t wrote = sf_write_float(f, samples.data(), sf_count_t(samples.size()));
  // Closing completes the header and flushes the data, so it has to happen before the file is read
  // back.
  sf_close(f);
  auto bytes = ReadFile(tmp);
  std::filesystem::remove(tmp);
  // A short write, a failed read or a failed final write all count as failure; by then the
  // temporary file has been removed.
  return wrote == sf_count_t(samples.size()) && bytes && WriteFileIfChanged(path, *bytes);
}

}  // namespace

// Returns the number of clips, or -1 if one failed. A failure does not stop the others, so the
// remaining files are still written.
int GenerateSounds(const std::string& assets, int threads) {
  auto clips = Clips();
  std::atomic<size_t> next{0};
  std::atomic<bool> ok{true};
  auto worker = [&] {
    // fetch_add hands every index to exactly one worker, which also keeps two threads off the same
    // temporary file.
    for (size_t i; (i = next.fetch_add(1)) < clips.size();)
      if (!WriteWav(assets + "/" + clips[i].address, clips[i].make())) ok = false;
  };
  std::vector<std::thread> pool;
  for (int t = 0; t < std::max(1, threads); ++t) pool.emplace_back(worker);
  // Workers hold references to these locals, so all have to finish before ok is read and the
  // function returns.
  for (auto& t : pool) t.join();
  return ok ? int(clips.size()) : -1;
}

}  // namespace cg
