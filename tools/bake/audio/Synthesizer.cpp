/*
 * Renders a JSON recipe to mono samples by adding up layers. AddLayer reads a layer and, for each
 * note or grain, has Strike compute one sound at peak 1, which Mix adds at its time and gain.
 * Echoes, the optional loop fold and levelling then work on the whole sum. All random numbers of a
 * recipe come from one Chance in a set order, so a recipe renders the same at each bake, but
 * inserting a layer or a draw changes the noise of what follows.
 */
#include "bake/audio/Synthesizer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace Quorvale::Bake {
namespace {

using Engine::Json;

constexpr double Tau = 2 * std::numbers::pi;
constexpr double Rate = Samples::Rate;
constexpr double HighestTone = 12000;

// Seeded with a constant and scaled by hand, because mt19937's output is set by the standard while
// that of the library's distributions is not.
class Chance final {
public:
    // In -1..1.
    double Next() { return static_cast<double>(_engine()) / 0x1p31 - 1; }

private:
    std::mt19937 _engine{7};
};

// A number, or a list of numbers.
std::vector<double> Numbers(const Json& json)
{
    std::vector<double> numbers;
    for (const Json& number : json.IsNumber() ? std::vector{json} : json.Elements())
        numbers.push_back(number.AsFloat());
    return numbers;
}

// The pitch at `progress` along evenly spaced points.
double Glide(const std::vector<double>& points, double progress)
{
    // Interpolates by ratio, so equal times give equal musical intervals. For points 200, 400, 100
    // at progress 0.25 the place is 0.5 and the pitch 200 * 2^0.5, about 283 Hz. Needs at least
    // one point, which Layer's constructor ensures; a single point gives a steady pitch.
    const double place = progress * static_cast<double>(points.size() - 1);
    const auto from = static_cast<std::size_t>(place);
    const std::size_t to = std::min(from + 1, points.size() - 1);
    return points[from] * std::pow(points[to] / points[from], place - static_cast<double>(from));
}

// A band-pass filter that carries its state from one sample to the next, so each stream of samples
// needs a Resonator of its own. The frequency may change at every call.
class Resonator final {
public:
    double Pass(double input, double hertz, double sharpness)
    {
        // The cap keeps the tangent well away from its pole at half the sample rate.
        const double g = std::tan(Tau / 2 * std::min(hertz, HighestTone) / Rate);
        const double band = (_band + g * (input - _low)) / (1 + g * (g + 1 / sharpness));
        _low += 2 * g * band;
        _band = 2 * band - _band;
        return band;
    }

private:
    double _band = 0;
    double _low = 0;
};

struct Layer {
    enum class Kind { Ring, Air, Voice };

    // `kind` must stay declared before `pitch`, whose initializer reads it. A layer with both ring
    // and air counts as ring, and one with neither is taken for a voice.
    explicit Layer(const Json& json)
        : kind(json.Has("ring")  ? Kind::Ring
               : json.Has("air") ? Kind::Air
                                 : Kind::Voice),
          pitch(Numbers(json[kind == Kind::Ring  ? "ring"
                             : kind == Kind::Air ? "air"
                                                 : "voice"])),
          partials(json.Has("partials") ? Numbers(json["partials"]) : std::vector{1.0}),
          vowel(Numbers(json["vowel"])),
          wobble(json["wobble"].AsVector2()),
          flutter(json["flutter"].AsVector2()),
          sharpness(json["sharpness"].AsFloat(2)),
          breath(json["breath"].AsFloat(0.15f)),
          attack(json["attack"].AsFloat(0.002f)),
          hold(json["hold"].AsFloat()),
          fade(json["fade"].AsFloat(0.1f))
    {
        if (pitch.empty() || (kind == Kind::Voice && vowel.empty()))
            json.Fail("a layer needs ring, air, or voice with vowel");
    }

    double Seconds() const { return attack + hold + fade; }

    double Envelope(double time) const
    {
        // The rise follows a squared sine and the fall a cube, meeting at 1. Halfway through the
        // fade the shape is 0.5^3 = 0.125. Flutter only ever lowers this, by up to its depth.
        const double faded = std::max(0.0, (time - attack - hold) / fade);
        const double shape = time < attack ? std::pow(std::sin(Tau / 4 * time / attack), 2) : std::pow(1 - faded, 3);
        return shape * (1 - flutter.y * (0.5 + 0.5 * std::sin(Tau * flutter.x * time)));
    }

    Kind kind;
    std::vector<double> pitch, partials, vowel;
    Vector2 wobble, flutter; // rate and depth, of the pitch and of the loudness
    double sharpness, breath, attack, hold, fade;
};

// A struck body: the higher partials are weaker and die sooner.
double Ring(const Layer& layer, double phase, double hertz, double progress)
{
    double sum = 0;
    for (int order = 0; const double ratio : layer.partials) {
        // A partial's weight is 0.6 * (1 - progress) to the power of its place in the list: 1,
        // 0.6, 0.36 at the start and 1, 0.3, 0.09 halfway. The first fades by the envelope alone.
        // Skipped partials still advance `order`, so the others keep their weights.
        if (ratio * hertz < HighestTone)
            sum += std::sin(Tau * phase * ratio) * std::pow(0.6 * (1 - progress), order);
        ++order;
    }
    return sum;
}

// The buzz of a throat, before the mouth has shaped it.
double Buzz(double phase, double hertz)
{
    double sum = 0;
    // Harmonics weighted by 1/n make a sawtooth. A 200 Hz voice gets 24 of them, as the 25th
    // reaches the limit.
    for (int harmonic = 1; harmonic * hertz < 5000; ++harmonic)
        sum += std::sin(Tau * phase * harmonic) / harmonic;
    return sum;
}

std::vector<float> Strike(const Layer& layer, double transpose, Chance& chance)
{
    constexpr double VowelSharpness = 5;
    std::vector<float> sound(static_cast<std::size_t>(layer.Seconds() * Rate));
    // Air needs two filters however short the vowel list is; a voice needs one for each formant.
    std::vector<Resonator> filters(std::max<std::size_t>(2, layer.vowel.size()));
    double phase = 0;
    float peak = 1e-9f;
    for (std::size_t i = 0; i < sound.size(); ++i) {
        const double time = static_cast<double>(i) / Rate;
        const double progress = time / layer.Seconds();
        const double hertz =
            Glide(layer.pitch, progress) * transpose * (1 + layer.wobble.y * std::sin(Tau * layer.wobble.x * time));
        // Phase is summed in cycles rather than taken as time * hertz, which would jump about
        // whenever the pitch glides or wobbles.
        phase += hertz / Rate;

        double value = 0;
        if (layer.kind == Layer::Kind::Ring) {
            value = Ring(layer, phase, hertz, progress);
        } else if (layer.kind == Layer::Kind::Air) {
            // Two passes in series narrow the noise more steeply than one.
            value = filters[1].Pass(filters[0].Pass(chance.Next(), hertz, layer.sharpness), hertz, layer.sharpness);
        } else {
            // The default breath of 0.15 scales the buzz by between 0.55 and 1.45 at random.
            const double source = Buzz(phase, hertz) * (1 + layer.breath * 3 * chance.Next());
            // Formants run side by side and add up, each sliding from 1.1 to 0.85 times its listed
            // frequency.
            for (std::size_t formant = 0; formant < layer.vowel.size(); ++formant)
                value += filters[formant].Pass(source, layer.vowel[formant] * (1.1 - 0.25 * progress), VowelSharpness);
        }
        sound[i] = static_cast<float>(value * layer.Envelope(time));
        peak = std::max(peak, std::abs(sound[i]));
    }
    // With every strike at peak 1, the layer's gain decides loudness, whatever its kind or number
    // of partials. The tiny starting peak avoids dividing by zero in a silent strike.
    for (float& value : sound)
        value /= peak;
    return sound;
}

// Takes one value per frame, so `into` must be mono. `sound` must not be the values of `into`,
// since the resize may move them.
void Mix(Samples& into, const std::vector<float>& sound, double seconds, double gain)
{
    const auto start = static_cast<std::size_t>(seconds * Rate);
    into.values.resize(std::max(into.values.size(), start + sound.size()));
    for (std::size_t i = 0; i < sound.size(); ++i)
        into.values[start + i] += static_cast<float>(sound[i] * gain);
}

// A layer sounds once, as a run of notes, or as a scatter of grains.
void AddLayer(Samples& into, const Json& json, Chance& chance)
{
    const Layer layer(json);
    const std::vector<double> notes = Numbers(json["notes"]);
    const int count = notes.empty() ? json["count"].AsInt(1) : static_cast<int>(notes.size());
    const double step = json["over"].AsFloat() / static_cast<float>(count);
    const double scatter = json["scatter"].AsFloat();
    for (int i = 0; i < count; ++i) {
        // Notes are in semitones and scatter in octaves: note 7 gives 2^(7/12), about 1.5 times
        // the pitch.
        const double octaves = (notes.empty() ? 0 : notes[i] / 12) + scatter * chance.Next();
        // The first grain is on time. Later ones slip by up to 0.8 of a step, so they never
        // overtake the next, and the later they slip the quieter they are, down to half.
        const double looseness = scatter > 0 && i > 0 ? std::abs(chance.Next()) : 0;
        const double dying = 1 - json["dying"].AsFloat() * static_cast<float>(i) / static_cast<float>(count);
        Mix(into, Strike(layer, std::exp2(octaves), chance), json["at"].AsFloat() + step * (i + 0.8 * looseness),
            json["gain"].AsFloat(1) * dying * (1 - 0.5 * looseness * looseness));
    }
}

// A few early echoes take the dryness off.
void AddRoom(Samples& sound, double amount)
{
    // The copy keeps echoes from being echoed again. At an amount of 0.15 the gains run -0.093,
    // 0.058, -0.036 and so on.
    const std::vector<float> dry = sound.values;
    for (double gain = amount; const double delay : {0.019, 0.037, 0.061, 0.089, 0.127, 0.173})
        Mix(sound, dry, delay, gain *= -0.62);
}

} // namespace

Samples Synthesize(const Json& recipe)
{
    constexpr double LoudnessWindow = 0.1; // seconds
    Samples sound;
    Chance chance;
    for (const Json& layer : recipe["layers"].Elements())
        AddLayer(sound, layer, chance);
    // Echoes come before the fold so that they ring across the seam, and levelling comes last as
    // both change the loudness. A recipe that yields silence throws there.
    AddRoom(sound, recipe["room"].AsFloat(0.15f));
    if (recipe.Has("loop"))
        sound.FoldIntoLoop(recipe["loop"].AsFloat());
    sound.Level(recipe["level"].AsFloat(-20), LoudnessWindow);
    return sound;
}

} // namespace Quorvale::Bake
