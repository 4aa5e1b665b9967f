#pragma once

// The kiosk's day: its opening hours and how a day's demand spreads over them. A sell-out's
// hour then tells how much more would have sold: copies gone by eleven on a day whose demand
// mostly arrives in the morning say less than copies gone by eleven on a day that peaks at
// evening.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kiosk::demand {

// Minutes since midnight.
using Clock = std::int32_t;

inline constexpr Clock kDefaultOpens = 6 * 60, kDefaultCloses = 20 * 60;

// "HH:MM" (00:00 to 23:59, two digits each) as minutes; nothing otherwise.
std::optional<Clock> ParseClock(std::string_view text);
std::string ClockText(Clock minutes);
// A time as a database column gives it: "HH:MM", or "HH:MM:SS" with the seconds dropped.
std::optional<Clock> ParseStoredClock(std::string_view text);

// How an owner says demand spreads over the kiosk's day. Early: each hour weighs one more than
// the next, the last hour 1; even: every hour alike; late: early reversed.
enum class DayShape { Early, Even, Late };
struct DayShapeName {
    DayShape shape;
    std::string_view name;  // as typed and as stored
};
inline constexpr DayShapeName kDayShapes[] = {
    {DayShape::Early, "early"}, {DayShape::Even, "even"}, {DayShape::Late, "late"}};
std::optional<DayShape> ParseDayShape(std::string_view name);
std::string_view DayShapeText(DayShape shape);

struct OpeningHours {
    Clock opens, closes;
};
// "HH:MM-HH:MM", opening before closing; nothing otherwise.
std::optional<OpeningHours> ParseOpeningHours(std::string_view text);

class DayProfile {
  public:
    // Open 06:00 to 20:00, demand front-loaded: each hour weighs one more than the next, the
    // last hour 1. Assuming demand earlier than it is only understates a sell-out's demand;
    // assuming it later overstates it, so the default errs early.
    DayProfile();
    // `hourly`: the weight of each hour from opening, the last one possibly shorter; empty
    // gives the default shape over these hours. Throws std::invalid_argument unless
    // opens < closes, there is one weight per (partial) hour, and each is >= 0 with a sum > 0.
    DayProfile(Clock opens, Clock closes, std::vector<double> hourly = {});
    // These hours with the shape's weights; throws as above for hours out of order.
    DayProfile(Clock opens, Clock closes, DayShape shape);

    // The shape it was made with (early for weights given one by one).
    DayShape Shape() const noexcept { return shape_; }

    Clock Opens() const noexcept { return opens_; }
    Clock Closes() const noexcept { return closes_; }
    const std::vector<double>& Hourly() const noexcept { return hourly_; }

    // A time the last copy can have sold at: after opening, not after closing.
    bool Within(Clock minutes) const noexcept { return minutes > opens_ && minutes <= closes_; }
    // F(t): the share of a day's demand that has arrived by `minutes`, 0 at opening, 1 at
    // closing, linear within each hour.
    double ShareBy(Clock minutes) const;
    // A sell-out at `minutes` of `delivered` copies: demand about (delivered - 1) / F(t), the
    // copies before the last one scaled to the whole day, and never below what was delivered.
    std::int64_t DemandOfSellOut(std::int64_t delivered, Clock minutes) const;

  private:
    Clock opens_, closes_;
    std::vector<double> hourly_;
    double total_ = 0;
    DayShape shape_ = DayShape::Early;
};

// A sell-out of `delivered` copies when `share` of the demand had come: about
// (delivered - 1) / share, never below what was delivered (the delivery alone for no share).
std::int64_t DemandOfShare(std::int64_t delivered, double share);

}  // namespace kiosk::demand
