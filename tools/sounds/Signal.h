#pragma once

#include <cstddef>
#include <random>
#include <vector>

namespace Orchardine::Tools
{

// A mono buffer of float samples at SAMPLE_RATE with the synthesis steps the game's sounds are
// built from. Times are in seconds, frequencies in hertz.
class Signal
{
public:
    static constexpr int SAMPLE_RATE = 44100;

    explicit Signal(double seconds);

    std::size_t Size() const { return samples.size(); }
    double Seconds() const { return static_cast<double>(samples.size()) / SAMPLE_RATE; }
    std::vector<float>& Samples() { return samples; }
    const std::vector<float>& Samples() const { return samples; }

    // A struck bar: partials at the given ratios of `frequency`, each fading exponentially with its
    // own decay time (higher partials fade sooner), after a short attack that avoids a click.
    void AddMallet(double start, double frequency, double gain, double decay, double brightness = 1.0);
    // A plucked string (Karplus-Strong) of `frequency` that rings for about `decay` seconds; a
    // `softness` near 1 plucks with the flesh of the finger (a duller, click-free start).
    void AddPluck(double start, double frequency, double gain, double decay, std::mt19937& random,
                  double softness = 0.5);
    // A sine whose frequency glides exponentially from `from` to `to`, with optional vibrato, under
    // an attack / exponential-release envelope.
    void AddGlide(double start, double length, double from, double to, double gain, double attack,
                  double vibratoRate = 0, double vibratoDepth = 0);
    // A soft sustained tone (three slightly detuned sines with a slow attack and release).
    void AddPad(double start, double length, double frequency, double gain, double attack, double release);
    // White noise through a band-pass around `center`, shaped by attack and exponential decay.
    void AddNoiseBurst(double start, double center, double q, double gain, double attack, double decay,
                       std::mt19937& random);

    // Adds `other` starting at `start`; with `wrap`, what runs past the end continues at the start
    // (so that a looping track joins without a gap).
    void Mix(const Signal& other, double start, double gain, bool wrap = false);
    // A simple feedback echo (delay in seconds), as a room.
    void Echo(double delay, double feedback, double mix);
    // One-pole low-pass.
    void LowPass(double cutoff);
    // Scales so that the loudest sample is `peak`.
    void Normalize(double peak);
    // Short fades at both ends so that nothing clicks.
    void FadeEdges(double fadeIn, double fadeOut);

private:
    std::size_t Index(double seconds) const;

    std::vector<float> samples;
};

// The frequency of a note number (69 = A4 = 440 Hz).
double NoteFrequency(int note);

} // namespace Orchardine::Tools
