#pragma once

#include <QCoreApplication>
#include <QString>

namespace kiosk::journal {

// A text in the interface's language, written Tr("Context", "text") so that lupdate finds it.
inline QString Tr(const char* context, const char* source) {
    return QCoreApplication::translate(context, source);
}

// Whether the interface speaks Russian: under a Russian or the C locale (the texts as written).
bool RussianInterface();

}  // namespace kiosk::journal
