/*
 * Turns clock texts into minutes and models how a day's demand builds up between opening and
 * closing. A profile holds one weight per opening hour and their sum; ShareBy adds up the weights
 * passed by a given time, and DemandOfShare divides the copies sold by that share to estimate what
 * a whole day would have asked for. The constructors check hours and weights, so the later
 * arithmetic has a valid hour to index and a total above 0 to divide by.
 */
#include "demand/day_profile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace kiosk::demand {

namespace {

std::size_t HoursOf(Clock opens, Clock closes) {
    // Rounds a part hour up: 06:00 to 20:30 is 870 minutes and gives 15 hours.
    return static_cast<std::size_t>((closes - opens + 59) / 60);
}

std::vector<double> FrontLoaded(std::size_t hours) {
    // Three hours get the weights 3, 2, 1.
    std::vector<double> weights(hours);
    for (std::size_t i = 0; i < hours; ++i)
        weights[i] = static_cast<double>(hours - i);
    return weights;
}

std::vector<double> Shaped(DayShape shape, std::size_t hours) {
    std::vector<double> weights = FrontLoaded(hours);
    if (shape == DayShape::Even)
        std::fill(weights.begin(), weights.end(), 1.0);
    if (shape == DayShape::Late)
        std::reverse(weights.begin(), weights.end());
    return weights;
}

}  // namespace

std::optional<DayShape> ParseDayShape(std::string_view name) {
    for (const DayShapeName& known : kDayShapes)
        if (known.name == name)
            return known.shape;
    return std::nullopt;
}

std::string_view DayShapeText(DayShape shape) {
    for (const DayShapeName& known : kDayShapes)
        if (known.shape == shape)
            return known.name;
    return {};
}

std::optional<OpeningHours> ParseOpeningHours(std::string_view text) {
    if (text.size() != 11 || text[5] != '-')
        return std::nullopt;
    const std::optional<Clock> opens = ParseClock(text.substr(0, 5));
    const std::optional<Clock> closes = ParseClock(text.substr(6));
    if (!opens || !closes || *opens >= *closes)
        return std::nullopt;
    return OpeningHours{*opens, *closes};
}

std::optional<Clock> ParseClock(std::string_view text) {
    // Reads text without a bounds check, so the length has to be tested first, as the condition
    // below does.
    const auto digit = [&](std::size_t i) { return text[i] >= '0' && text[i] <= '9'; };
    if (text.size() != 5 || text[2] != ':' || !digit(0) || !digit(1) || !digit(3) || !digit(4))
        return std::nullopt;
    const int hours = (text[0] - '0') * 10 + (text[1] - '0');
    const int minutes = (text[3] - '0') * 10 + (text[4] - '0');
    if (hours > 23 || minutes > 59)
        return std::nullopt;
    return hours * 60 + minutes;
}

std::optional<Clock> ParseStoredClock(std::string_view text) {
    if (text.size() == 8 && text[5] == ':')
        text = text.substr(0, 5);
    return ParseClock(text);
}

std::string ClockText(Clock minutes) {
    char text[8];
    // The remainder by 100 keeps the hours to two digits, so the text fits the buffer.
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(minutes / 60 % 100),
                  static_cast<int>(minutes % 60));
    return text;
}

DayProfile::DayProfile() : DayProfile(kDefaultOpens, kDefaultCloses) {}

DayProfile::DayProfile(Clock opens, Clock closes, std::vector<double> hourly)
    : opens_(opens), closes_(closes), hourly_(std::move(hourly)) {
    // Comes before HoursOf, whose unsigned result would be huge for hours out of order.
    if (opens < 0 || closes > 24 * 60 || opens >= closes)
        throw std::invalid_argument("opening hours: opening before closing, within the day");
    if (hourly_.empty())
        hourly_ = FrontLoaded(HoursOf(opens, closes));
    if (hourly_.size() != HoursOf(opens, closes))
        throw std::invalid_argument("the day's profile needs a weight for every opening hour");
    for (const double weight : hourly_) {
        // Written as a negation so that NaN fails too.
        if (!(weight >= 0) || !std::isfinite(weight))
            throw std::invalid_argument("the day's profile has a weight below 0");
        total_ += weight;
    }
    if (!(total_ > 0))
        throw std::invalid_argument("the day's profile has no weight at all");
}

// Hours out of order pass an empty list on instead of calling Shaped, and the constructor
// delegated to then throws.
DayProfile::DayProfile(Clock opens, Clock closes, DayShape shape)
    : DayProfile(opens, closes,
                 opens < closes ? Shaped(shape, HoursOf(opens, closes)) : std::vector<double>{}) {
    // The delegated constructor leaves the shape at Early, so it is set afterwards.
    shape_ = shape;
}

double DayProfile::ShareBy(Clock minutes) const {
    if (minutes <= opens_)
        return 0;
    if (minutes >= closes_)
        return 1;
    const Clock since = minutes - opens_;
    const auto hour = static_cast<std::size_t>(since / 60);
    double before = 0;
    for (std::size_t i = 0; i < hour; ++i)
        before += hourly_[i];
    // The last hour may be short. Open 06:00 to 20:30, at 20:15: 14 full hours have passed, the
    // last is 30 minutes long, and 15 of them bring half its weight.
    const Clock length = std::min<Clock>(60, closes_ - opens_ - static_cast<Clock>(hour) * 60);
    const double within = hourly_[hour] * static_cast<double>(since % 60) / length;
    return (before + within) / total_;
}

std::int64_t DayProfile::DemandOfSellOut(std::int64_t delivered, Clock minutes) const {
    return DemandOfShare(delivered, ShareBy(minutes));
}

std::int64_t DemandOfShare(std::int64_t delivered, double share) {
    if (!(share > 0))
        return delivered;
    // A hair of rounding must not take a copy off an exact quotient.
    const double scaled = std::floor(static_cast<double>(delivered - 1) / share + 1e-9);
    // A single copy scales to 0 / share = 0, so the delivery is the floor.
    return std::max(delivered, static_cast<std::int64_t>(scaled));
}

}  // namespace kiosk::demand
