/*
 * Turns finished check results into translated lines on a stream: WriteCheck for the data sets,
 * WriteLogCheck for the sales log. Apart from column widths nothing is computed here, and the two
 * functions share no state. Text goes through QString so that Tr's placeholders can be filled, and
 * comes back as UTF-8 for the stream.
 */
#include "report/check_output.h"

#include <algorithm>
#include <string>

#include "odbc/connection_string.h"
#include "output/escape.h"
#include "report/translate.h"

namespace kiosk::report {

void WriteCheck(std::ostream& out, const std::vector<DataSetCheck>& dataSets,
                std::optional<int> rereads) {
    for (const DataSetCheck& ds : dataSets) {
        const QString name = QString::fromStdString(ds.name);
        switch (ds.state) {
            case DataSetCheck::State::Failed:
                // Secrets are masked before the text is made visible, so MaskSecrets sees the raw
                // error and not an escaped form of it.
                out << Tr("Check", "%1: failed: %2")
                           .arg(name,
                                QString::fromStdString(output::VisibleText(MaskSecrets(ds.error))))
                           .toStdString()
                    << '\n';
                continue;
            case DataSetCheck::State::NotOpened:
                out << Tr("Check", "%1: not opened").arg(name).toStdString() << '\n';
                continue;
            case DataSetCheck::State::Open:
                break;
        }
        out << Tr("Check", "%1: %2 rows").arg(name).arg(ds.rows).toStdString() << '\n';
        // Padded by what the terminal shows: a Cyrillic or CJK name is not as wide as its bytes.
        std::size_t nameWidth = 0, typeWidth = 0;
        // The widest name and type must be known before the first field is printed. As maxima,
        // they also keep the unsigned subtractions below from wrapping. With names 4 and 9 wide,
        // the shorter one gets 9 - 4 + 2 = 7 spaces.
        for (const FieldCheck& f : ds.fields) {
            nameWidth = std::max(nameWidth, text::DisplayWidth(output::VisibleText(f.fieldName)));
            typeWidth = std::max(typeWidth, text::DisplayWidth(f.fieldType));
        }
        for (const FieldCheck& f : ds.fields) {
            // Needs the same VisibleText as the measuring pass, or the padding would be computed
            // for a different string.
            const std::string fieldName = output::VisibleText(f.fieldName);
            out << "  " << fieldName
                << std::string(nameWidth - text::DisplayWidth(fieldName) + 2, ' ') << f.fieldType
                << std::string(typeWidth - text::DisplayWidth(f.fieldType) + 2, ' ')
                << output::VisibleText(f.columnType) << '\n';
        }
    }
    if (rereads)
        out << Tr("Check", "Zapros and R1 read again: %1").arg(*rereads).toStdString() << '\n';
}

void WriteLogCheck(std::ostream& out, const LogCheck& log) {
    const QString table = QString::fromStdString(log.table);
    out << Tr("Check", "%1: %2 rows, %3 left out (see the warnings of --sales)")
               .arg(table)
               .arg(log.rows)
               .arg(log.badRows)
               .toStdString()
        << '\n';
    // lastDay is read on the strength of firstDay alone, so whoever fills LogCheck has to set
    // both.
    if (log.firstDay)
        out << "  "
            << Tr("Check", "days from %1 to %2")
                   .arg(QString::fromStdString(*log.firstDay), QString::fromStdString(*log.lastDay))
                   .toStdString()
            << '\n';
    for (const LogCheck::Paper& paper : log.papers)
        out << "  "
            << Tr("Check", "%1: %2 usable days, %3 sold out")
                   .arg(QString::fromStdString(output::VisibleText(Label(paper.paper))))
                   .arg(paper.days)
                   .arg(paper.sellOutDays)
                   .toStdString()
            << '\n';
}

}  // namespace kiosk::report
