/*
 * Turns a caught exception into the sentence shown to the owner. ErrorText tries the known types
 * in turn; for an InvalidValue it passes the Refusal inside to Said, which chooses by reason, and
 * a refusal for a bad value goes on to ProblemSaid, which chooses by subject and names the day or
 * the Id. An empty string from Said means there is no wording of its own, and the exception's
 * what() is used.
 */
#include "journal/error_text.h"

#include <QCoreApplication>
#include <QDate>
#include <QStringList>
#include <cstddef>
#include <vector>

#include "data/sales_journal.h"
#include "journal/import_dialog.h"
#include "journal/translate.h"
#include "journal/value_texts.h"

namespace kiosk::journal {

namespace {

using data::Refusal;

// A day as the journal shows it; one that is not a day, as it was given.
QString ShownDay(const std::string& day) {
    // "2024-03-05" is shown as "05.03.2024", while "2024-02-30" names no day and comes back
    // unchanged, so the owner sees the value that was refused.
    const QString given = QString::fromStdString(day);
    const QDate date = QDate::fromString(given, Qt::ISODate);
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : given;
}

// A kiosk's name or code is checked as a newspaper's name is.
QString DetailProblemText(Refusal::Subject subject, values::ValueProblem problem) {
    // Only the two name problems need a wording that says whether the name or the code is meant;
    // every other problem gets the general text.
    const bool code = subject == Refusal::Subject::KioskCode;
    switch (problem) {
        case values::ValueProblem::NameTooLong:
            return (code ? Tr("Refusal", "Код киоска длиннее %1 знаков")
                         : Tr("Refusal", "Название киоска длиннее %1 знаков"))
                .arg(values::kNameChars);
        case values::ValueProblem::NameHasControl:
            return code ? Tr("Refusal",
                             "В коде киоска управляющий символ или знак направления текста")
                        : Tr("Refusal",
                             "В названии киоска управляющий символ или знак направления текста");
        default:
            return ValueProblemText(problem);
    }
}

QString ProblemSaid(const Refusal& refusal) {
    // Worked out first because the day, the line and the case without a subject all use it; the
    // issue number and the kiosk's details replace it with texts of their own.
    const QString problem = SoldOutAtProblemText(refusal.problem, refusal.hours);
    switch (refusal.subject) {
        case Refusal::Subject::Day:
            return Tr("Refusal", "%1: %2").arg(ShownDay(refusal.day), problem);
        case Refusal::Subject::Line:
            // A line can be refused without a day, and is then named by its Id alone instead of
            // starting with an empty date.
            if (refusal.day.empty())
                return Tr("Refusal", "Id %1: %2").arg(refusal.id).arg(problem);
            return Tr("Refusal", "%1, Id %2: %3")
                .arg(ShownDay(refusal.day))
                .arg(refusal.id)
                .arg(problem);
        case Refusal::Subject::IssueNumber:
            return IssueNumberProblemText(refusal.problem);
        case Refusal::Subject::KioskName:
        case Refusal::Subject::KioskCode:
            return DetailProblemText(refusal.subject, refusal.problem);
        // Leaves the switch for the bare problem text, with nothing in front to say where it is.
        case Refusal::Subject::None:
            break;
    }
    return problem;
}

// Empty for Reason::Other, which the error's own text says.
QString Said(const Refusal& refusal) {
    // The reason decides which fields of the refusal are read: Twice needs the day and the Id,
    // NoNewspaper and IdTaken only the Id, and the fixed sentences none.
    switch (refusal.reason) {
        case Refusal::Reason::Problem:
            return ProblemSaid(refusal);
        case Refusal::Reason::Twice:
            return Tr("Refusal", "%1, Id %2: газета указана дважды")
                .arg(ShownDay(refusal.day))
                .arg(refusal.id);
        case Refusal::Reason::NoNewspaper:
            return Tr("Refusal",
                      "Газеты с Id %1 в базе уже нет: её удалили в другом месте. Ничего не "
                      "записано.")
                .arg(refusal.id);
        case Refusal::Reason::IdTaken:
            return Tr("Refusal", "Id %1 уже у другой газеты: ничего не записано.").arg(refusal.id);
        case Refusal::Reason::IdBelowZero:
            return Tr("Refusal", "Id газеты меньше 0: ничего не записано.");
        case Refusal::Reason::NoIdLeft:
            return Tr("Refusal", "Свободных Id для новой газеты не осталось: ничего не записано.");
        case Refusal::Reason::FileHasProblems:
            return Tr("Refusal", "В файле есть ошибки: ничего не записано.");
        case Refusal::Reason::Other:
            break;
    }
    return {};
}

// Lines of a refused import a message shows at most; the preview lists them all.
constexpr std::size_t kProblemsInMessage = 10;

// An import the preview let through, refused because the log changed before the write: its
// lines' problems as the preview would have shown them.
QString ImportRefusedText(const data::ImportRefused& refused) {
    const std::vector<import::ImportProblem>& problems = refused.Problems();
    QStringList lines{Tr("Refusal",
                         "Пока файл проверялся, журнал изменили в другом месте, и строки файла с "
                         "ним больше не сходятся. Ничего не записано.")};
    // With 13 problems the message has the opening sentence, ten lines and "…и ещё 3"; with
    // exactly ten the closing line is left out.
    for (std::size_t i = 0; i < problems.size() && i < kProblemsInMessage; ++i)
        lines << ProblemText(problems[i]);
    // Looked up in the ImportDialog context, not Refusal, so a translation has to provide this
    // phrase there.
    if (problems.size() > kProblemsInMessage)
        lines << QCoreApplication::translate("ImportDialog", "…и ещё %1")
                     .arg(static_cast<qulonglong>(problems.size() - kProblemsInMessage));
    return lines.join(u'\n');
}

}  // namespace

QString IssueNumberProblemText(values::ValueProblem problem) {
    // Any problem other than NameTooLong gets the control character text, so a further kind of
    // issue number problem needs its own branch here.
    if (problem == values::ValueProblem::NameTooLong)
        return Tr("Refusal", "Номер выпуска длиннее %1 знаков").arg(values::kNameChars);
    return Tr("Refusal", "В номере выпуска управляющий символ или знак направления текста");
}

QString ErrorText(const std::exception& error) {
    // The first type that matches returns, and InvalidValue is tested last, so an error derived
    // from it has to be tested above it to keep a text of its own.
    if (const auto* paper = dynamic_cast<const data::InvalidPaper*>(&error))
        return ValueProblemText(paper->Problem().problem);
    if (const auto* stored = dynamic_cast<const data::AlreadyInLog*>(&error))
        return Tr("Refusal", "Строк, которые уже есть в журнале: %1. Ничего не записано.")
            .arg(static_cast<qulonglong>(stored->Problems().size()));
    if (const auto* refused = dynamic_cast<const data::ImportRefused*>(&error))
        return ImportRefusedText(*refused);
    if (const auto* hours = dynamic_cast<const data::InvalidStoredHours*>(&error))
        return Tr("Refusal",
                  "Часы работы киоска, записанные в базе, — не день (%1): запишите их заново")
            .arg(QString::fromStdString(hours->Stored()));
    // Does not always return: when Said has nothing to say, control falls through to what() below,
    // which is read as UTF-8.
    if (const auto* refused = dynamic_cast<const data::InvalidValue*>(&error))
        if (QString text = Said(refused->Why()); !text.isEmpty())
            return text;
    return QString::fromUtf8(error.what());
}

}  // namespace kiosk::journal
