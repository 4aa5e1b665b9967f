/*
 * Turns value problems, day shapes, schedule examples and write errors into text for the
 * interface. Fixed wording goes through Tr at the moment of the call, so it follows the
 * translation installed then, and limits such as the longest name are filled in from the rules'
 * own constants. ValueProblemText is the general table; the two SoldOutAtProblemText overloads
 * answer ClockOutsideHours themselves when they know the hours and pass the rest on to it.
 */
#include "journal/value_texts.h"

#include <array>
#include <string>

#include "demand/day_profile.h"
#include "demand/sales_day.h"
#include "journal/translate.h"
#include "values/schedule_text.h"

namespace kiosk::journal {

namespace {

// Shared by the default-hours case and both SoldOutAtProblemText overloads, so the three differ
// only in the hours they name.
QString OutsideHoursText(demand::Clock opens, demand::Clock closes) {
    return Tr("ValueProblem", "Время вне часов работы киоска, %1–%2")
        .arg(QString::fromStdString(demand::ClockText(opens)),
             QString::fromStdString(demand::ClockText(closes)));
}

}  // namespace

// The switch has no default label, so a compiler that warns about unhandled enumerators points
// here when a ValueProblem is added. None, and a value outside the enumeration, give a null
// string.
QString ValueProblemText(values::ValueProblem problem, int pricePlaces) {
    switch (problem) {
        case values::ValueProblem::None:
            return {};
        case values::ValueProblem::EmptyName:
            return Tr("ValueProblem", "Укажите название газеты");
        case values::ValueProblem::NameTooLong:
            return Tr("ValueProblem", "Название длиннее %1 знаков").arg(values::kNameChars);
        case values::ValueProblem::NameHasControl:
            return Tr("ValueProblem",
                      "В названии управляющий символ или знак направления текста");
        // Three failures share one text because it states the whole rule: a number, not below 0,
        // with no more decimals than allowed. With pricePlaces at 2 the message ends in "2".
        case values::ValueProblem::NotAPrice:
        case values::ValueProblem::NegativePrice:
        case values::ValueProblem::PriceTooPrecise:
            return Tr("ValueProblem", "Цена: число от 0; знаков после запятой не больше: %1")
                .arg(pricePlaces);
        case values::ValueProblem::PriceTooLarge:
            return Tr("ValueProblem", "Цена: не больше %1 цифр до запятой")
                .arg(values::kPriceDigits);
        case values::ValueProblem::NotACount:
            return Tr("ValueProblem", "Нужно целое число от 0");
        case values::ValueProblem::CountTooLarge:
            return Tr("ValueProblem", "Слишком большое число");
        case values::ValueProblem::CountMissing:
            return Tr("ValueProblem", "Укажите, сколько продано или сколько вернули");
        case values::ValueProblem::SoldAboveDelivered:
            return Tr("ValueProblem", "Продано больше, чем привезли");
        case values::ValueProblem::NoCopiesLeft:
            return Tr("ValueProblem", "Продано больше, чем осталось от выпуска в продаже");
        case values::ValueProblem::NotADay:
            // Both ends of the range are printed from the constants, so the message moves with
            // them. The two strings go into one arg() call, which fills its markers in a single
            // pass.
            return Tr("ValueProblem", "Не дата: нужен день с %1 по %2")
                .arg(QString::fromStdString(demand::IsoText(demand::kFirstDay)),
                     QString::fromStdString(demand::IsoText(demand::kLastDay)));
        case values::ValueProblem::DayAfterTomorrow:
            return Tr("ValueProblem", "Продажи позже завтрашнего дня не записываются");
        case values::ValueProblem::NameTaken:
            return Tr("ValueProblem", "Газета с таким названием уже есть");
        case values::ValueProblem::DeliveredMissing:
            return Tr("ValueProblem", "Сначала укажите, сколько привезли");
        case values::ValueProblem::ReturnedAboveDelivered:
            return Tr("ValueProblem", "Возврат больше, чем привезли");
        case values::ValueProblem::NameLooksLike:
            return Tr("ValueProblem", "Название похоже на название другой газеты");
        case values::ValueProblem::NotAClock:
            return Tr("ValueProblem", "Время: ЧЧ:ММ, например 11:05");
        case values::ValueProblem::ClockOutsideHours:
            // The kiosk's own hours are not known here, so the default ones are named. A caller
            // that has the real hours should ask SoldOutAtProblemText instead.
            return OutsideHoursText(demand::kDefaultOpens, demand::kDefaultCloses);
        case values::ValueProblem::ClockNotSoldOut:
            return Tr("ValueProblem", "Время распродажи — только для дня, когда продано всё");
        case values::ValueProblem::ReturnsAmidIssue:
            // The space that ends the first literal separates two words of the joined text and is
            // part of the key its translation is found by.
            return Tr("ValueProblem",
                      "Возврат выпуска пишите в его последний день продажи или в день привоза "
                      "следующего");
        case values::ValueProblem::NotOnSaleDays:
            return Tr("ValueProblem",
                      "Дней в продаже: целое число от 1 до %1; пусто — до выхода следующего")
                .arg(values::kMostOnSaleDays);
    }
    return {};
}

// Other problems go on without a pricePlaces, so a price problem passed here would name the
// default number of places.
QString SoldOutAtProblemText(values::ValueProblem problem, const demand::DayProfile& hours) {
    return problem == values::ValueProblem::ClockOutsideHours
               ? OutsideHoursText(hours.Opens(), hours.Closes())
               : ValueProblemText(problem);
}

// The optional is tested before it is read: dereferencing an empty one is undefined behaviour.
QString SoldOutAtProblemText(values::ValueProblem problem,
                             const std::optional<demand::OpeningHours>& hours) {
    return problem == values::ValueProblem::ClockOutsideHours && hours
               ? OutsideHoursText(hours->opens, hours->closes)
               : ValueProblemText(problem);
}

// Like ValueProblemText, has no default label; a shape not listed gets a null string as its label.
QString DayShapeLabel(demand::DayShape shape) {
    switch (shape) {
        case demand::DayShape::Early:
            return Tr("DayShape", "больше утром");
        case demand::DayShape::Even:
            return Tr("DayShape", "ровно весь день");
        case demand::DayShape::Late:
            return Tr("DayShape", "больше вечером");
    }
    return {};
}

values::DaysLanguage InterfaceDays() {
    return RussianInterface() ? values::DaysLanguage::Russian : values::DaysLanguage::English;
}

// The array's size is part of its type, so if PublicationDaysExamples came to return another
// number of examples, this would stop compiling instead of leaving a marker unfilled.
QString PublicationDaysExamplesText() {
    const std::array<std::string, 4> examples = values::PublicationDaysExamples(InterfaceDays());
    return Tr("ValueProblem", "%1, %2, %3 или %4")
        .arg(QString::fromStdString(examples[0]), QString::fromStdString(examples[1]),
             QString::fromStdString(examples[2]), QString::fromStdString(examples[3]));
}

// Takes only the second publication-days example and builds the other three from real schedules.
// ScheduleText words them, so the samples are spelled the way the program itself writes such
// schedules.
QString ScheduleExamplesText() {
    const auto text = [](const demand::Schedule& schedule) {
        return QString::fromStdString(values::ScheduleText(schedule, InterfaceDays()));
    };
    // Same context and source text as in PublicationDaysExamplesText, so both use one translation
    // entry; changing the pattern in one place gives that place an entry of its own.
    return Tr("ValueProblem", "%1, %2, %3 или %4")
        .arg(QString::fromStdString(values::PublicationDaysExamples(InterfaceDays())[1]),
             text(demand::Schedule::Every(1, 4)), text(demand::Schedule::OnMonthDay(15)),
             text(demand::Schedule::ByCalendar()));
}

// Only the two refused kinds of target have wording here. Failed leaves the switch, and its reason
// is returned as the error carries it, without a lookup by Tr.
QString WriteFailureText(const files::WriteError& error) {
    switch (error.kind()) {
        case files::WriteError::Kind::Link:
            return Tr("WriteFailure", "это символическая ссылка, запись через неё не делается");
        case files::WriteError::Kind::NotAFile:
            return Tr("WriteFailure", "это не обычный файл и не устройство");
        case files::WriteError::Kind::Failed:
            break;
    }
    return error.reason();
}

}  // namespace kiosk::journal
