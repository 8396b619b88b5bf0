/*
 * Synthesises sounds by adding voices into a buffer of float samples. The Add methods sum onto
 * what is already there, stop at the buffer's end and take times in seconds, which Index() turns
 * into sample positions. Mix() lays another signal on top, while Echo(), LowPass(), Normalize()
 * and FadeEdges() rework the buffer in place and so affect only what was added before them. Sums
 * are not limited along the way; Normalize() sets the final peak. The noise-based voices advance
 * the caller's random generator, so the order of calls changes the result.
 */
#include "Signal.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Orchardine::Tools
{

namespace
{
constexpr double TWO_PI = 2.0 * std::numbers::pi;
constexpr double DT = 1.0 / Signal::SAMPLE_RATE;
} // namespace

double NoteFrequency(int note)
{
    // Equal temperament in MIDI numbering: note 69 is 440 Hz and 12 notes make an octave, so 81
    // gives 880 Hz.
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

Signal::Signal(double seconds)
    : samples(static_cast<std::size_t>(std::max(0.0, seconds) * SAMPLE_RATE + 0.5), 0.0f)
{
}

// Rounds to the nearest sample and clamps to the size, so the result can be one past the last
// sample: a loop bound, not always a valid subscript.
std::size_t Signal::Index(double seconds) const
{
    if (seconds <= 0) return 0;
    return std::min(samples.size(), static_cast<std::size_t>(seconds * SAMPLE_RATE + 0.5));
}

void Signal::AddMallet(double start, double frequency, double gain, double decay, double brightness)
{
    // Ratios of a tuned wooden bar: the fundamental, then the fourth and tenth harmonics.
    struct Partial
    {
        double ratio, level, decayScale;
    };
    const Partial partials[] = {
        {1.0, 1.0, 1.0}, {4.0, 0.28 * brightness, 0.35}, {9.9, 0.08 * brightness, 0.15}, {2.0, 0.12, 0.6}};
    const double attack = 0.004;
    for (std::size_t i = Index(start); i < samples.size(); ++i)
    {
        double t = (i - Index(start)) * DT;
        // After 7 decays the fundamental is down to e^-7, about 0.0009, and the other partials
        // fall faster still.
        if (t > decay * 7) break;
        double env = std::min(1.0, t / attack);
        double sum = 0;
        for (const auto& p : partials)
        {
            double f = frequency * p.ratio;
            // Partials above half the sample rate would fold back as false lower tones; 0.45
            // leaves a margin.
            if (f > SAMPLE_RATE * 0.45) continue;
            sum += p.level * std::exp(-t / (decay * p.decayScale)) * std::sin(TWO_PI * f * t);
        }
        samples[i] += static_cast<float>(gain * env * sum);
    }
}

// A Karplus-Strong string: a loop of noise one period long is played round and round, and
// averaging neighbours on each round makes the high harmonics die first.
void Signal::AddPluck(double start, double frequency, double gain, double decay, std::mt19937& random,
                      double softness)
{
    std::size_t period = std::max<std::size_t>(2, static_cast<std::size_t>(SAMPLE_RATE / frequency));
    std::vector<double> line(period);
    std::uniform_real_distribution<double> noise(-1.0, 1.0);
    for (auto& v : line)
        v = noise(random);
    // Low-passing the excitation (twice round the loop, so that it stays periodic) softens the pluck.
    for (int pass = 0; pass < 2; ++pass)
    {
        // The loop's end joins its start, so the filter starts from the last sample; the second
        // pass goes on from the first one's filtered end.
        double previous = line.back();
        for (auto& v : line)
        {
            previous = previous * softness + v * (1.0 - softness);
            v = previous;
        }
    }
    // Averaging neighbours leaves a constant offset as it is, so the mean is taken out beforehand.
    double mean = 0;
    for (double v : line)
        mean += v;
    mean /= static_cast<double>(line.size());
    // Starts above zero so that a line of equal values does not lead to a division by zero.
    double loudest = 1e-9;
    for (auto& v : line)
    {
        v -= mean;
        loudest = std::max(loudest, std::fabs(v));
    }
    for (auto& v : line)
        v /= loudest;
    // Per-period loss that reaches -60 dB after `decay` seconds.
    double periods = decay * frequency;
    // Each sample is damped once per period, so loss to the power of periods is 0.001. At 200 Hz
    // and a decay of 2 s that is 400 periods and a loss of about 0.983.
    double loss = std::pow(0.001, 1.0 / std::max(1.0, periods));
    std::size_t begin = Index(start);
    // Index() never exceeds the size, so this unsigned subtraction cannot wrap round.
    std::size_t count = std::min(samples.size() - begin, static_cast<std::size_t>(decay * 1.2 * SAMPLE_RATE));
    std::size_t pos = 0;
    for (std::size_t k = 0; k < count; ++k)
    {
        std::size_t next = (pos + 1) % period;
        double out = line[pos];
        line[pos] = 0.5 * (line[pos] + line[next]) * loss;
        pos = next;
        double env = std::min(1.0, k * DT / 0.002);
        samples[begin + k] += static_cast<float>(gain * env * out);
    }
}

void Signal::AddGlide(double start, double length, double from, double to, double gain, double attack,
                      double vibratoRate, double vibratoDepth)
{
    double phase = 0;
    std::size_t begin = Index(start), end = Index(start + length);
    for (std::size_t i = begin; i < end; ++i)
    {
        double t = (i - begin) * DT;
        double u = t / length;
        // Equal times cover equal musical intervals: a glide from 200 to 800 Hz passes 400 Hz
        // halfway. Both ends must be above zero.
        double f = from * std::pow(to / from, u);
        if (vibratoDepth > 0) f *= 1.0 + vibratoDepth * std::sin(TWO_PI * vibratoRate * t);
        // The phase is summed step by step because the frequency changes; computing it as f * t
        // would bend the pitch away from f.
        phase += TWO_PI * f * DT;
        // Three factors: the attack ramp, a fall to e^-3 (about 0.05) over the length, and a 10 ms
        // ramp down at the end against a click.
        double env = std::min(1.0, t / attack) * std::exp(-3.0 * u) * std::min(1.0, (length - t) / 0.01);
        samples[i] += static_cast<float>(gain * env * std::sin(phase));
    }
}

void Signal::AddPad(double start, double length, double frequency, double gain, double attack, double release)
{
    // Slightly detuned voices beat slowly against each other: 200 Hz sounds with 200.7 and 199.36
    // Hz.
    const double detune[] = {1.0, 1.0035, 0.9968};
    std::size_t begin = Index(start), end = Index(start + length + release);
    for (std::size_t i = begin; i < end; ++i)
    {
        double t = (i - begin) * DT;
        double env = t < attack ? 0.5 - 0.5 * std::cos(std::numbers::pi * t / attack) : 1.0;
        // At the end of the release this factor is e^-4, about 0.018.
        if (t > length) env *= std::exp(-(t - length) / (release / 4.0));
        double sum = 0;
        for (double d : detune)
            sum += std::sin(TWO_PI * frequency * d * t) + 0.18 * std::sin(TWO_PI * 2 * frequency * d * t);
        samples[i] += static_cast<float>(gain * env * sum / 3.0);
    }
}

void Signal::AddNoiseBurst(double start, double center, double q, double gain, double attack, double decay,
                           std::mt19937& random)
{
    // RBJ band-pass biquad (constant peak gain).
    double w0 = TWO_PI * center / SAMPLE_RATE;
    double alpha = std::sin(w0) / (2.0 * q);
    double a0 = 1 + alpha;
    // The filter's b1 is zero, which is why the sum below has no x1 term.
    double b0 = alpha / a0, b2 = -alpha / a0, a1 = -2 * std::cos(w0) / a0, a2 = (1 - alpha) / a0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    std::normal_distribution<double> noise(0.0, 1.0);
    std::size_t begin = Index(start);
    std::size_t end =
        std::min(samples.size(), begin + static_cast<std::size_t>((attack + decay * 7) * SAMPLE_RATE));
    for (std::size_t i = begin; i < end; ++i)
    {
        double t = (i - begin) * DT;
        double x = noise(random);
        double y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
        // The older value must be moved first, or x1 would be lost before x2 takes it.
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        double env = t < attack ? t / attack : std::exp(-(t - attack) / decay);
        samples[i] += static_cast<float>(gain * env * y);
    }
}

void Signal::Mix(const Signal& other, double start, double gain, bool wrap)
{
    std::size_t begin = Index(start);
    for (std::size_t k = 0; k < other.samples.size(); ++k)
    {
        std::size_t i = begin + k;
        if (i >= samples.size())
        {
            if (!wrap || samples.empty()) break;
            // A tail past the end goes on at the start, as a loop needs: with 1000 samples, begin
            // 900 and k 150 land on sample 50.
            i %= samples.size();
        }
        samples[i] += static_cast<float>(gain * other.samples[k]);
    }
}

void Signal::Echo(double delay, double feedback, double mix)
{
    // At least 1, since wet[i] is built from an earlier wet value. Each repeat is `feedback` times
    // the one before: 0.5 gives 1, 0.5, 0.25 before `mix`.
    std::size_t d = std::max<std::size_t>(1, static_cast<std::size_t>(delay * SAMPLE_RATE));
    std::vector<float> wet(samples.size(), 0.0f);
    for (std::size_t i = d; i < samples.size(); ++i)
        wet[i] = static_cast<float>(samples[i - d] + feedback * wet[i - d]);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] += static_cast<float>(mix * wet[i]);
}

void Signal::LowPass(double cutoff)
{
    // One-pole smoothing: a higher cutoff brings a nearer to 1, and the output follows the input
    // more closely.
    double a = 1.0 - std::exp(-TWO_PI * cutoff / SAMPLE_RATE);
    double y = 0;
    for (auto& s : samples)
    {
        y += a * (s - y);
        s = static_cast<float>(y);
    }
}

void Signal::Normalize(double peak)
{
    float loudest = 0;
    for (float s : samples)
        loudest = std::max(loudest, std::fabs(s));
    // Silence stays silent instead of being divided by zero.
    if (loudest <= 0) return;
    float scale = static_cast<float>(peak / loudest);
    for (auto& s : samples)
        s *= scale;
}

void Signal::FadeEdges(double fadeIn, double fadeOut)
{
    // Index() keeps both fades within the buffer, and a fade of 0 samples skips its loop and so
    // the division. The outermost samples are multiplied by 0; where the fades overlap, both
    // apply.
    std::size_t in = Index(fadeIn), out = Index(fadeOut);
    for (std::size_t i = 0; i < in; ++i)
        samples[i] *= static_cast<float>(i) / in;
    for (std::size_t i = 0; i < out && i < samples.size(); ++i)
        samples[samples.size() - 1 - i] *= static_cast<float>(i) / out;
}

} // namespace Orchardine::Tools
