/*
 * Turns one cause line into display text by trying its whole text against a table of patterns and
 * filling the paired translated sentence with the captured values. CauseText first splits off a
 * trailing note about a file, when there is one, and sends both halves through Translated
 * separately. The first matching form wins, and a line that fits none passes through unchanged.
 */
#include "journal/cause_text.h"

#include <QRegularExpression>
#include <QtGlobal>
#include <iterator>

#include "journal/translate.h"

namespace kiosk::journal {

namespace {

// Each form of the data layer's causes (connect_database.cpp, odbc/first_line.cpp) and its
// words; the captures fill %1, %2 in order.
struct Form {
    const char* pattern;
    const char* text;  // in the context "Cause"
};
constexpr Form kForms[] = {
    {"^connecting with the first line of (.+) failed: (.*)$",
     QT_TRANSLATE_NOOP("Cause", "подключение по первой строке %1 не удалось: %2")},
    {"^connecting failed: (.*)$", QT_TRANSLATE_NOOP("Cause", "подключение не удалось: %1")},
    {"^(.+): the first line is empty$", QT_TRANSLATE_NOOP("Cause", "%1: первая строка пуста")},
    {"^(.+): the first line starts with a byte-order mark, which the driver cannot read; save "
     "the file without one \\((.*)\\)$",
     QT_TRANSLATE_NOOP("Cause",
                       "%1: первая строка начинается с метки порядка байтов, которую драйвер не "
                       "читает; сохраните файл без неё (%2)")},
    {"^(.+): no such file$", QT_TRANSLATE_NOOP("Cause", "%1: такого файла нет")},
    {"^(.+): no permission to read it$", QT_TRANSLATE_NOOP("Cause", "%1: нет прав на чтение")},
    {"^(.+): not a regular file but a directory$",
     QT_TRANSLATE_NOOP("Cause", "%1: это папка, а не файл")},
    {"^(.+): not a regular file$", QT_TRANSLATE_NOOP("Cause", "%1: это не обычный файл")},
    {"^(.+): cannot read it: (.*)$", QT_TRANSLATE_NOOP("Cause", "%1: не читается: %2")},
    {"^(.+): cannot read it$", QT_TRANSLATE_NOOP("Cause", "%1: не читается")},
};

QString Translated(const QString& line) {
    for (const Form& form : kForms) {
        const QRegularExpressionMatch match =
            QRegularExpression(QString::fromLatin1(form.pattern)).match(line);
        if (!match.hasMatch())
            continue;
        QString text = Tr("Cause", form.text);
        for (int i = 1; i <= match.lastCapturedIndex(); ++i)
            text = text.arg(match.captured(i));
        return text;
    }
    // A wording the table does not know is still shown, only untranslated, so changing a cause's
    // words at its source means changing its pattern here too.
    return line;
}

}  // namespace

QString CauseText(const std::string& cause) {
    const QString line = QString::fromStdString(cause);
    // A connecting that failed may end with a note on the SQLite file it names.
    static const QRegularExpression note(
        QStringLiteral("^(.*); ([^;]+: (?:no such file|not a regular file but a directory))$"));
    // Without the split, the form for "connecting failed" would capture the note along with the
    // driver's message and leave it untranslated. For "connecting failed: E; a.db: no such file"
    // the halves are "connecting failed: E" and "a.db: no such file".
    if (const QRegularExpressionMatch match = note.match(line); match.hasMatch())
        return Translated(match.captured(1)) + QStringLiteral("; ") + Translated(match.captured(2));
    return Translated(line);
}

}  // namespace kiosk::journal
