#include "journal/value_texts.h"

#include <array>
#include <string>

#include "demand/day_profile.h"
#include "demand/sales_day.h"
#include "journal/translate.h"

namespace kiosk::journal {

QString ValueProblemText(ValueProblem problem, int pricePlaces) {
    switch (problem) {
        case ValueProblem::None:
            return {};
        case ValueProblem::EmptyName:
            return Tr("ValueProblem", "Укажите название газеты");
        case ValueProblem::NameTooLong:
            return Tr("ValueProblem", "Название длиннее %1 знаков").arg(kNameChars);
        case ValueProblem::NameHasControl:
            return Tr("ValueProblem",
                      "В названии управляющий символ или знак направления текста");
        case ValueProblem::NotAPrice:
        case ValueProblem::NegativePrice:
        case ValueProblem::PriceTooPrecise:
            return Tr("ValueProblem", "Цена: число от 0; знаков после запятой не больше: %1")
                .arg(pricePlaces);
        case ValueProblem::PriceTooLarge:
            return Tr("ValueProblem", "Цена: не больше %1 цифр до запятой").arg(kPriceDigits);
        case ValueProblem::NotACount:
            return Tr("ValueProblem", "Нужно целое число от 0");
        case ValueProblem::CountTooLarge:
            return Tr("ValueProblem", "Слишком большое число");
        case ValueProblem::CountMissing:
            return Tr("ValueProblem", "Укажите, сколько продано или сколько вернули");
        case ValueProblem::SoldAboveDelivered:
            return Tr("ValueProblem", "Продано больше, чем привезли");
        case ValueProblem::NotADay:
            return Tr("ValueProblem", "Не дата: нужен день с %1 по %2")
                .arg(QString::fromStdString(demand::IsoText(demand::kFirstDay)),
                     QString::fromStdString(demand::IsoText(demand::kLastDay)));
        case ValueProblem::DayAfterTomorrow:
            return Tr("ValueProblem", "Продажи позже завтрашнего дня не записываются");
        case ValueProblem::NameTaken:
            return Tr("ValueProblem", "Газета с таким названием уже есть");
        case ValueProblem::DeliveredMissing:
            return Tr("ValueProblem", "Сначала укажите, сколько привезли");
        case ValueProblem::ReturnedAboveDelivered:
            return Tr("ValueProblem", "Возврат больше, чем привезли");
        case ValueProblem::NameLooksLike:
            return Tr("ValueProblem", "Название похоже на название другой газеты");
        case ValueProblem::NotAClock:
            return Tr("ValueProblem", "Время: ЧЧ:ММ, например 11:05");
        case ValueProblem::ClockOutsideHours:
            return Tr("ValueProblem", "Время вне часов работы киоска, %1–%2")
                .arg(QString::fromStdString(demand::ClockText(demand::kDefaultOpens)),
                     QString::fromStdString(demand::ClockText(demand::kDefaultCloses)));
        case ValueProblem::ClockNotSoldOut:
            return Tr("ValueProblem", "Время распродажи — только для дня, когда продано всё");
    }
    return {};
}

DaysLanguage InterfaceDays() {
    return RussianInterface() ? DaysLanguage::Russian : DaysLanguage::English;
}

QString PublicationDaysExamplesText() {
    const std::array<std::string, 4> examples = PublicationDaysExamples(InterfaceDays());
    return Tr("ValueProblem", "%1, %2, %3 или %4")
        .arg(QString::fromStdString(examples[0]), QString::fromStdString(examples[1]),
             QString::fromStdString(examples[2]), QString::fromStdString(examples[3]));
}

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
