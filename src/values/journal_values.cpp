/*
 * Checks what is typed into the sales journal and turns it into the values to store. Each check
 * trims its text and returns a ValueProblem, in several cases paired with the parsed value, and
 * Describe gives the wording for a problem. Blank text is a problem for a name, but for counts,
 * issue numbers, days on sale and sell-out times it means nothing was given. The checks of typed
 * text build on one another: CheckPaper runs the name and price checks field by field, and
 * CheckSalesDay reads its day through ParseDay and ReadDay. No state is kept between calls.
 */
#include "values/journal_values.h"

#include <charconv>
#include <string>

#include "text/ascii.h"
#include "text/decimal.h"
#include "text/nfc.h"
#include "text/text.h"
#include "demand/sales_day.h"

namespace kiosk::values {

namespace {

// Where Utf8Sequence returns 0, one byte is dropped and counted as a character, so the loop always
// moves on and ends.
std::size_t CodePoints(std::string_view utf8) {
    std::size_t count = 0;
    while (!utf8.empty()) {
        char32_t c = 0;
        const std::size_t n = text::Utf8Sequence(utf8, c);
        utf8.remove_prefix(n == 0 ? 1 : n);
        ++count;
    }
    return count;
}

// C0 and C1 controls, DEL, and the marks that embed, override or isolate a direction.
bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

bool HasControl(std::string_view utf8) {
    while (!utf8.empty()) {
        char32_t c = 0;
        const std::size_t n = text::Utf8Sequence(utf8, c);
        // Bytes for which Utf8Sequence returns 0 are stepped over unjudged, since c then holds no
        // character to test.
        if (n != 0 && IsControl(c))
            return true;
        utf8.remove_prefix(n == 0 ? 1 : n);
    }
    return false;
}

bool AllDigits(std::string_view s) {
    if (s.empty())
        return false;
    for (const char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

}  // namespace

// The returned view stays good after the call: it points at a literal or at a static string.
std::string_view Describe(ValueProblem problem) {
    switch (problem) {
        case ValueProblem::None:
            return "";
        case ValueProblem::EmptyName:
            return "the name is empty";
        case ValueProblem::NameTooLong:
            return "the name is longer than 50 characters";
        case ValueProblem::NameHasControl:
            return "the name has a control or text direction character";
        case ValueProblem::NotAPrice:
            return "the price is not a number";
        case ValueProblem::NegativePrice:
            return "the price is below 0";
        case ValueProblem::PriceTooPrecise:
            return "the price has more decimal places than its column keeps";
        case ValueProblem::PriceTooLarge:
            return "the price is too large";
        case ValueProblem::NotACount:
            return "not a whole number of copies from 0";
        case ValueProblem::CountTooLarge:
            return "the number of copies is too large";
        case ValueProblem::CountMissing:
            return "delivered and sold go together";
        case ValueProblem::SoldAboveDelivered:
            return "more sold than delivered";
        case ValueProblem::NoCopiesLeft:
            return "more sold than the issue on sale has left";
        case ValueProblem::NotADay:
            return "not a day (dd.mm.yyyy or YYYY-MM-DD, 1900 to 9999)";
        case ValueProblem::DayAfterTomorrow:
            return "a sales day later than tomorrow";
        case ValueProblem::NameTaken:
            return "another newspaper has the name";
        case ValueProblem::DeliveredMissing:
            return "the copies delivered are not given";
        case ValueProblem::ReturnedAboveDelivered:
            return "more returned than delivered";
        case ValueProblem::NameLooksLike:
            return "another newspaper's name looks the same";
        case ValueProblem::NotAClock:
            return "not a time of day (HH:MM)";
        case ValueProblem::ClockOutsideHours:
            return "a sell-out's time outside the opening hours";
        case ValueProblem::ClockNotSoldOut:
            return "a sell-out's time on a day that did not sell out";
        case ValueProblem::ReturnsAmidIssue:
            return "an issue's returns go on its last day on sale";
        case ValueProblem::NotOnSaleDays: {
            // Static because the text is put together at run time and a view of a local string
            // would dangle on return.
            static const std::string text =
                "days on sale: a whole number from 1 to " + std::to_string(kMostOnSaleDays);
            return text;
        }
    }
    return "";
}

// CheckName judges this form, not the raw text, so a caller that stores a name it has passed needs
// to store this form too.
std::string TrimmedName(std::string_view name) {
    return text::Nfc(ascii::TrimSpace(name));
}

ValueProblem CheckName(std::string_view name) {
    const std::string trimmed = TrimmedName(name);
    if (trimmed.empty())
        return ValueProblem::EmptyName;
    // Controls are looked for before the length, so a name that is both too long and has a control
    // reports the control.
    if (HasControl(trimmed))
        return ValueProblem::NameHasControl;
    // The limit counts code points after normalisation, not bytes: a Cyrillic letter takes two
    // bytes but counts once.
    if (CodePoints(trimmed) > kNameChars)
        return ValueProblem::NameTooLong;
    return ValueProblem::None;
}

// An issue number follows the rules of a name, except that a blank one is accepted and gives no
// value.
IssueNumberCheck CheckIssueNumber(std::string_view typed) {
    const ValueProblem problem = CheckName(typed);
    if (problem == ValueProblem::EmptyName)
        return {};
    if (problem != ValueProblem::None)
        return {problem, std::nullopt};
    return {ValueProblem::None, TrimmedName(typed)};
}

PriceCheck CheckPrice(std::string_view typed, int places) {
    const decimal::TypedDecimal parsed = decimal::ParseTyped(typed, places);
    switch (parsed.status) {
        case decimal::TypedStatus::NotANumber:
            return {ValueProblem::NotAPrice, {}};
        case decimal::TypedStatus::TooPrecise:
            return {ValueProblem::PriceTooPrecise, {}};
        case decimal::TypedStatus::TooLarge:
            return {ValueProblem::PriceTooLarge, {}};
        case decimal::TypedStatus::Ok:
            break;
    }
    // The sign is judged only once the text has parsed, so a negative price with too many decimal
    // places is reported as too precise.
    if (parsed.count < 0)
        return {ValueProblem::NegativePrice, {}};
    // The column would take sixteen digits; an exact decimal's count holds fourteen whole.
    constexpr std::int64_t kLargest = [] {
        // Each turn appends a nine: three digits would give 9, 99, 999.
        std::int64_t nines = 0;
        for (int i = 0; i < kPriceDigits; ++i)
            nines = nines * 10 + 9;
        return nines;
    }();
    // The division drops the fraction, so only the whole part is held to the limit: were it 999,
    // then 999.5 would pass and 1000 would not.
    if (parsed.count / decimal::kScale > kLargest)
        return {ValueProblem::PriceTooLarge, {}};
    // The price comes back as Format writes it, which need not be the text as typed.
    return {ValueProblem::None, decimal::Format(parsed.count)};
}

bool ValidOnSaleDays(int days) {
    return days >= 1 && days <= kMostOnSaleDays;
}

OnSaleDaysCheck CheckOnSaleDays(std::string_view typed) {
    // Blank has to be caught here, because ParseCount returns nothing both for blank and for bad
    // text, and only bad text is a problem.
    if (ascii::TrimSpace(typed).empty())
        return {};
    const std::optional<std::int32_t> days = ParseCount(typed);
    if (!days || !ValidOnSaleDays(*days))
        return {ValueProblem::NotOnSaleDays, std::nullopt};
    return {ValueProblem::None, *days};
}

// There are three outcomes: blank gives neither value nor problem, good text gives a value, and
// bad text gives a problem without a value. Callers tell blank from bad by the problem.
CountCheck CheckCount(std::string_view typed) {
    const std::string_view digits = ascii::TrimSpace(typed);
    if (digits.empty())
        return {};
    // from_chars would read a minus sign, so the digits are tested first: "-5" is NotACount.
    if (!AllDigits(digits))
        return {ValueProblem::NotACount, std::nullopt};
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // With nothing but digits left, this fails only when the number does not fit: 2147483647
    // passes and 2147483648 is CountTooLarge.
    if (error != std::errc() || end != digits.data() + digits.size())
        return {ValueProblem::CountTooLarge, std::nullopt};
    return {ValueProblem::None, value};
}

std::optional<std::int32_t> ParseCount(std::string_view typed) {
    return CheckCount(typed).value;
}

// Both counts are given or neither is. 10 delivered with 10 sold holds, 10 with 12 is
// SoldAboveDelivered, and 10 with no sold count is CountMissing.
ValueProblem CheckCounts(std::optional<std::int32_t> delivered, std::optional<std::int32_t> sold) {
    if (delivered.has_value() != sold.has_value())
        return ValueProblem::CountMissing;
    if (!delivered)
        return ValueProblem::None;
    // CheckCount yields no negative value, but counts handed in from elsewhere may be negative.
    if (*delivered < 0 || *sold < 0)
        return ValueProblem::NotACount;
    if (*sold > *delivered)
        return ValueProblem::SoldAboveDelivered;
    return ValueProblem::None;
}

ClockCheck CheckSoldOutAt(std::string_view typed, std::optional<std::int32_t> delivered,
                          std::optional<std::int32_t> sold, const demand::DayProfile& hours,
                          std::optional<std::int64_t> issueLeft) {
    const std::string_view trimmed = ascii::TrimSpace(typed);
    // No time is needed even on a day that sold out, so blank passes whatever the counts are.
    if (trimmed.empty())
        return {};
    const std::optional<demand::Clock> clock = demand::ParseClock(trimmed);
    if (!clock)
        return {ValueProblem::NotAClock, std::nullopt};
    if (const ValueProblem problem = CheckSoldOutAt(*clock, delivered, sold, hours, issueLeft);
        problem != ValueProblem::None)
        return {problem, std::nullopt};
    return {ValueProblem::None, clock};
}

ValueProblem CheckSoldOutAt(demand::Clock clock, std::optional<std::int32_t> delivered,
                            std::optional<std::int32_t> sold, const demand::DayProfile& hours,
                            std::optional<std::int64_t> issueLeft) {
    if (!hours.Within(clock))
        return ValueProblem::ClockOutsideHours;
    // Without this test a day with nothing delivered, nothing left and nothing sold would pass as
    // a sell-out, 0 being equal to 0.
    if (!delivered || !sold || *sold == 0)
        return ValueProblem::ClockNotSoldOut;
    // The copies the day could sell: its delivery, or what was left of the issue on sale.
    const std::int64_t onHand = *delivered > 0 ? *delivered : issueLeft.value_or(0);
    // With 0 delivered and 7 left of the issue, 7 sold is a sell-out and 5 is not. When something
    // was delivered, issueLeft plays no part.
    return *sold == onHand ? ValueProblem::None : ValueProblem::ClockNotSoldOut;
}

ValueProblem CheckPaperField(PaperField field, std::string_view typed, int pricePlaces) {
    // pricePlaces has no effect on a name, and the formatted text from CheckPrice is dropped
    // because just the problem is wanted.
    return field == PaperField::Name ? CheckName(typed) : CheckPrice(typed, pricePlaces).problem;
}

std::optional<PaperProblem> CheckPaper(const JournalPaper& paper, int pricePlaces) {
    // The order decides which problem is reported when several fields are wrong: name, sale,
    // purchase, then return. The pointers avoid copying the strings and are used only while paper
    // is alive.
    const std::pair<const std::string*, PaperField> fields[] = {
        {&paper.name, PaperField::Name},
        {&paper.sale, PaperField::Sale},
        {&paper.purchase, PaperField::Purchase},
        {&paper.ret, PaperField::Return}};
    for (const auto& [value, field] : fields)
        if (const ValueProblem problem = CheckPaperField(field, *value, pricePlaces);
            problem != ValueProblem::None)
            return PaperProblem{field, problem};
    return std::nullopt;
}

// Both accepted spellings come out as one ISO text, so days can be stored and compared in a single
// form.
std::optional<std::string> ParseDay(std::string_view typed) {
    const std::optional<demand::CalendarDay> day = ReadDay(typed);
    return day ? std::optional<std::string>(demand::IsoText(*day)) : std::nullopt;
}

std::optional<demand::CalendarDay> ReadDay(std::string_view typed) {
    const std::string_view day = ascii::TrimSpace(typed);
    // A dash after four characters marks the ISO form; text of any other shape has to have two
    // full stops.
    if (day.size() == 10 && day[4] == '-')
        return demand::ParseIsoDay(day);
    // d.m.yyyy up to dd.mm.yyyy
    const std::size_t first = day.find('.');
    const std::size_t second = first == std::string_view::npos ? first : day.find('.', first + 1);
    if (second == std::string_view::npos)
        return std::nullopt;
    const std::string_view d = day.substr(0, first);
    const std::string_view m = day.substr(first + 1, second - first - 1);
    // The year takes everything after the second full stop, so a third one ends up here and fails
    // the digits test.
    const std::string_view y = day.substr(second + 1);
    if (!AllDigits(d) || !AllDigits(m) || !AllDigits(y) || d.size() > 2 || m.size() > 2 ||
        y.size() != 4)
        return std::nullopt;
    std::string iso;
    iso.reserve(10);
    // The size checks above keep 2 - m.size() from wrapping round to a huge count. "5.3.2024"
    // becomes "2024-03-05".
    iso.append(y).append(1, '-').append(2 - m.size(), '0').append(m);
    iso.append(1, '-').append(2 - d.size(), '0').append(d);
    // ParseIsoDay has the last word on both spellings, so they accept the same days.
    return demand::ParseIsoDay(iso);
}

ValueProblem CheckSalesDay(std::string_view typed, std::int64_t today) {
    const std::optional<std::string> day = ParseDay(typed);
    if (!day)
        return ValueProblem::NotADay;
    // today is a day number on the same scale as DayNumber. Only the upper end is tested here, and
    // the limit itself is still allowed.
    if (*demand::DayNumber(*day) > demand::LatestSalesDay(today))
        return ValueProblem::DayAfterTomorrow;
    return ValueProblem::None;
}

}  // namespace kiosk::values
