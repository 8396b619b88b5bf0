#include "SoundBook.h"

#include <cmath>
#include <random>

namespace Orchardine::Tools
{

namespace
{

// Fixed seeds keep the generated files identical from run to run.
std::mt19937 Random(unsigned seed)
{
    return std::mt19937(seed);
}

Signal Finish(Signal s, double peak, double fadeOut = 0.02)
{
    s.FadeEdges(0.001, fadeOut);
    s.Normalize(peak);
    return s;
}

// A light wooden tap: a high mallet note with a tiny click of noise on top.
Signal TileClick()
{
    auto random = Random(11);
    Signal s(0.16);
    s.AddMallet(0.0, 1046.5, 0.8, 0.035, 0.6);
    s.AddMallet(0.0, 523.25, 0.35, 0.03, 0.3);
    s.AddNoiseBurst(0.0, 2600, 1.2, 0.25, 0.0005, 0.006, random);
    return Finish(s, 0.7);
}

// A dull double knock, lower and muffled: "not now".
Signal TileClickBlocked()
{
    auto random = Random(12);
    Signal s(0.24);
    s.AddMallet(0.0, 233.1, 0.8, 0.04, 0.2);
    s.AddMallet(0.085, 196.0, 0.8, 0.05, 0.2);
    s.AddNoiseBurst(0.0, 500, 2.0, 0.3, 0.001, 0.01, random);
    s.AddNoiseBurst(0.085, 420, 2.0, 0.3, 0.001, 0.012, random);
    s.LowPass(1800);
    return Finish(s, 0.6);
}

// Three quick rising marimba notes and a sparkle: three alike combine.
Signal MergeSound()
{
    auto random = Random(13);
    Signal s(0.6);
    const double notes[] = {NoteFrequency(79), NoteFrequency(84), NoteFrequency(88)};
    for (int i = 0; i < 3; ++i)
        s.AddMallet(i * 0.055, notes[i], 0.6 + 0.1 * i, 0.09 + 0.03 * i, 0.8);
    s.AddNoiseBurst(0.12, 7000, 3.0, 0.05, 0.01, 0.05, random);
    s.AddMallet(0.165, NoteFrequency(96), 0.12, 0.12, 0.2);
    s.Echo(0.07, 0.25, 0.2);
    return Finish(s, 0.75, 0.08);
}

// A bright arpeggio that settles on a ringing major chord.
Signal LevelComplete()
{
    Signal s(2.2);
    const int arpeggio[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i)
        s.AddMallet(i * 0.11, NoteFrequency(arpeggio[i]), 0.55, 0.25, 0.9);
    const int chord[] = {72, 76, 79, 84, 88};
    for (int note : chord)
    {
        s.AddMallet(0.5, NoteFrequency(note), 0.35, 0.6, 0.7);
        s.AddPad(0.5, 0.7, NoteFrequency(note), 0.07, 0.05, 0.9);
    }
    s.AddPad(0.5, 0.8, NoteFrequency(48), 0.12, 0.04, 0.9);
    s.Echo(0.12, 0.3, 0.25);
    return Finish(s, 0.8, 0.3);
}

// A slow, low, descending minor figure that sighs out.
Signal LevelFailed()
{
    Signal s(1.9);
    const int notes[] = {67, 63, 60, 55};
    for (int i = 0; i < 4; ++i)
    {
        double start = i * 0.26;
        s.AddMallet(start, NoteFrequency(notes[i] - 12), 0.6, 0.32, 0.35);
        s.AddPad(start, 0.22, NoteFrequency(notes[i] - 12), 0.12, 0.03, 0.3);
    }
    s.AddPad(0.78, 0.5, NoteFrequency(43), 0.18, 0.05, 0.7);
    s.LowPass(2500);
    s.Echo(0.16, 0.25, 0.2);
    return Finish(s, 0.7, 0.3);
}

// A soft round pop for interface buttons.
Signal ButtonSound()
{
    auto random = Random(14);
    Signal s(0.12);
    s.AddGlide(0.0, 0.1, 620, 880, 0.7, 0.002);
    s.AddNoiseBurst(0.0, 1800, 1.5, 0.12, 0.0005, 0.004, random);
    return Finish(s, 0.6);
}

// Splintering wood: a low thump under a few sharp cracks of band-passed noise.
Signal CrateCrack()
{
    auto random = Random(15);
    Signal s(0.45);
    s.AddGlide(0.0, 0.18, 160, 70, 0.8, 0.002);
    const double cracks[][3] = {
        {0.0, 1400, 1.0}, {0.025, 900, 0.8}, {0.06, 2200, 0.6}, {0.1, 1200, 0.5}, {0.16, 700, 0.35}};
    for (const auto& c : cracks)
        s.AddNoiseBurst(c[0], c[1], 1.4, c[2], 0.0008, 0.025, random);
    s.AddNoiseBurst(0.02, 500, 0.7, 0.25, 0.005, 0.08, random);
    return Finish(s, 0.75, 0.05);
}

// Glassy ice: bright cracking noise with inharmonic pings.
Signal IceCrack()
{
    auto random = Random(16);
    Signal s(0.4);
    s.AddNoiseBurst(0.0, 4500, 1.5, 0.6, 0.0005, 0.02, random);
    s.AddNoiseBurst(0.03, 6500, 2.0, 0.35, 0.0005, 0.015, random);
    s.AddNoiseBurst(0.07, 3800, 2.0, 0.25, 0.0005, 0.02, random);
    const double pings[][2] = {{2489, 0.25}, {3729, 0.18}, {5274, 0.1}};
    for (const auto& p : pings)
        s.AddGlide(0.005, 0.3, p[0], p[0] * 0.98, p[1], 0.001);
    s.Echo(0.045, 0.3, 0.25);
    return Finish(s, 0.7, 0.05);
}

// A rubber band letting go: a wobbling "boing" that falls.
Signal RubberSound()
{
    Signal s(0.42);
    s.AddGlide(0.0, 0.4, 420, 170, 0.8, 0.003, 18, 0.06);
    s.AddGlide(0.0, 0.25, 840, 340, 0.15, 0.003, 18, 0.06);
    return Finish(s, 0.65, 0.05);
}

// A rising shimmer that ends on a chime: a power-up takes effect.
Signal PowerUpActivate()
{
    auto random = Random(17);
    Signal s(0.75);
    s.AddGlide(0.0, 0.3, 500, 1500, 0.35, 0.05);
    s.AddNoiseBurst(0.0, 5000, 0.8, 0.12, 0.2, 0.06, random);
    s.AddMallet(0.22, NoteFrequency(84), 0.5, 0.2, 0.9);
    s.AddMallet(0.22, NoteFrequency(91), 0.35, 0.2, 0.6);
    s.Echo(0.09, 0.3, 0.25);
    return Finish(s, 0.7, 0.1);
}

// Two notes falling back and a soft swish: a move taken back.
Signal UndoSound()
{
    auto random = Random(18);
    Signal s(0.5);
    s.AddNoiseBurst(0.0, 1500, 0.6, 0.2, 0.06, 0.05, random);
    s.AddMallet(0.06, NoteFrequency(84), 0.55, 0.1, 0.6);
    s.AddMallet(0.16, NoteFrequency(77), 0.55, 0.14, 0.6);
    return Finish(s, 0.65, 0.06);
}

// A quick riffle of soft taps: tiles trade places.
Signal ShuffleSound()
{
    auto random = Random(19);
    Signal s(0.65);
    for (int i = 0; i < 9; ++i)
    {
        double t = i * 0.045;
        s.AddNoiseBurst(t, 1800 + 250 * (i % 3), 1.2, 0.35, 0.001, 0.012, random);
        s.AddMallet(t, NoteFrequency(72 + (i * 5) % 12), 0.12, 0.03, 0.3);
    }
    s.AddMallet(0.42, NoteFrequency(79), 0.4, 0.1, 0.6);
    return Finish(s, 0.6, 0.05);
}

// Two high bell notes and a twinkle: a hint is shown.
Signal HintSound()
{
    auto random = Random(20);
    Signal s(0.7);
    s.AddMallet(0.0, NoteFrequency(88), 0.5, 0.2, 0.4);
    s.AddMallet(0.1, NoteFrequency(95), 0.45, 0.25, 0.4);
    s.AddNoiseBurst(0.1, 8000, 4.0, 0.05, 0.02, 0.08, random);
    s.Echo(0.11, 0.35, 0.3);
    return Finish(s, 0.6, 0.1);
}

// A pluck pair that pops up: one more slot in the dock.
Signal ExtraSlotSound()
{
    auto random = Random(21);
    Signal s(0.45);
    s.AddGlide(0.0, 0.12, 300, 600, 0.5, 0.003);
    s.AddPluck(0.08, NoteFrequency(76), 0.5, 0.3, random);
    s.AddPluck(0.14, NoteFrequency(83), 0.5, 0.3, random);
    return Finish(s, 0.65, 0.06);
}

// A warm rising triad of bells: a life comes back.
Signal LifeReceived()
{
    Signal s(1.0);
    const int notes[] = {79, 83, 86};
    for (int i = 0; i < 3; ++i)
        s.AddMallet(i * 0.09, NoteFrequency(notes[i]), 0.5, 0.3, 0.5);
    s.AddPad(0.18, 0.3, NoteFrequency(67), 0.12, 0.05, 0.4);
    s.Echo(0.1, 0.3, 0.25);
    return Finish(s, 0.65, 0.2);
}

// A soft airy shimmer: coins burst out.
Signal CoinAppear()
{
    auto random = Random(22);
    Signal s(0.45);
    s.AddNoiseBurst(0.0, 6000, 1.5, 0.3, 0.05, 0.08, random);
    for (int i = 0; i < 4; ++i)
        s.AddMallet(0.03 + i * 0.05, NoteFrequency(91 + 2 * i), 0.15, 0.06, 0.2);
    return Finish(s, 0.5, 0.06);
}

// A short bright "ding-ding": a coin lands.
Signal CoinCollect()
{
    Signal s(0.32);
    s.AddMallet(0.0, NoteFrequency(83), 0.5, 0.05, 0.5);
    s.AddMallet(0.06, NoteFrequency(88), 0.6, 0.1, 0.5);
    return Finish(s, 0.55, 0.05);
}

// A gentle looping tune: marimba melody and arpeggios over plucked bass and a soft pad,
// C - Am - F - G twice at 90 beats a minute. The last bar walks back up into the first, and each
// chord's pad rings into the next, so the loop keeps its fullness to the end. Rendered twice over,
// both passes alike (the same seed), so that the second carries the tails of the first exactly as
// its own end carries into its start: that pass is the loop, and it joins end to start.
Signal OrchardTheme()
{
    const double beat = 60.0 / 90.0;
    const double bar = 4 * beat;
    const int bars = 8;
    const double loop = bars * bar;
    struct Chord
    {
        int bass, tones[3];
    };
    const Chord chords[] = {{48, {60, 64, 67}}, {45, {57, 60, 64}}, {41, {53, 57, 60}}, {43, {55, 59, 62}}};
    struct Note
    {
        double beat;
        int note;
    };
    const std::vector<std::vector<Note>> melody = {
        {{0, 76}, {1, 79}, {2, 81}, {2.5, 79}, {3, 76}},
        {{0, 72}, {1, 76}, {2, 74}, {3.5, 72}},
        {{0, 69}, {1, 72}, {2, 77}, {3, 76}},
        {{0, 74}, {1.5, 71}, {2, 74}, {3, 79}},
        {{0, 79}, {1, 81}, {1.5, 79}, {2, 76}, {3, 79}},
        {{0, 84}, {1, 81}, {2, 79}, {3, 76}},
        {{0, 77}, {1, 76}, {2, 74}, {3, 72}},
        {{0, 74}, {1, 71}, {2, 67}, {2.5, 71}, {3, 72}, {3.5, 74}},
    };
    const int arpeggio[] = {0, 1, 2, 1, 3, 2, 1, 2};

    Signal s(2 * loop);
    for (int pass = 0; pass < 2; ++pass)
    {
        auto random = Random(23);
        for (int b = 0; b < bars; ++b)
        {
            double t0 = pass * loop + b * bar;
            const Chord& chord = chords[b % 4];
            s.AddPluck(t0, NoteFrequency(chord.bass), 0.35, 1.6, random, 0.9);
            s.AddPluck(t0 + 2 * beat, NoteFrequency(chord.bass + 7), 0.25, 1.2, random, 0.9);
            for (int tone : chord.tones)
                s.AddPad(t0, bar, NoteFrequency(tone), 0.035, 0.5, 0.9);
            for (int k = 0; k < 8; ++k)
            {
                int index = arpeggio[k];
                int note = index == 3 ? chord.tones[0] + 12 : chord.tones[index] + 12;
                s.AddMallet(t0 + k * beat / 2, NoteFrequency(note), k % 2 ? 0.09 : 0.12, 0.22, 0.4);
            }
            for (const Note& n : melody[b])
                s.AddMallet(t0 + n.beat * beat, NoteFrequency(n.note), 0.3, 0.45, 0.7);
            for (int k = 0; k < 4; ++k) // a whisper of shaker on the off-beats
                s.AddNoiseBurst(t0 + (k + 0.5) * beat, 7500, 1.0, 0.03, 0.004, 0.025, random);
        }
    }
    s.Echo(beat / 2, 0.3, 0.22);
    s.LowPass(9000);
    Signal second(loop);
    const auto offset = static_cast<std::size_t>(loop * Signal::SAMPLE_RATE + 0.5);
    for (std::size_t i = 0; i < second.Size(); ++i)
        second.Samples()[i] = s.Samples()[offset + i];
    second.Normalize(0.6);
    return second;
}

} // namespace

const std::vector<SoundRecipe>& SoundBook()
{
    static const std::vector<SoundRecipe> book = {
        {"tile_click", "a tile is picked", TileClick},
        {"tile_click_blocked", "a tile that cannot be picked", TileClickBlocked},
        {"merge_sound", "three alike combine in the dock", MergeSound},
        {"level_complete", "the level is won", LevelComplete},
        {"level_failed", "the level is lost", LevelFailed},
        {"button_sound", "an interface button", ButtonSound},
        {"crate_crack_sound", "a crate breaks open", CrateCrack},
        {"ice_crack_sound", "ice is hit", IceCrack},
        {"rubber_sound", "a link snaps", RubberSound},
        {"powerup_activate_sound", "a power-up is used", PowerUpActivate},
        {"undo_sound", "the undo power-up", UndoSound},
        {"shuffle_sound", "the shuffle power-up", ShuffleSound},
        {"hint_sound", "the hint power-up", HintSound},
        {"extra_slot_sound", "the extra-slot power-up", ExtraSlotSound},
        {"life_received_sound", "a life is restored", LifeReceived},
        {"coin_appear_sound", "flying coins appear", CoinAppear},
        {"coin_collect_sound", "a flying coin arrives", CoinCollect},
        {"orchard_theme", "the looping music track", OrchardTheme},
    };
    return book;
}

std::string SoundFileName(const std::string& name, const Signal& signal)
{
    return name + (signal.Seconds() >= LONG_CLIP_SECONDS ? ".ogg" : ".wav");
}

} // namespace Orchardine::Tools
