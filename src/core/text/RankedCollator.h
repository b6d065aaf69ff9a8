#pragma once
// The collator of the ranked list: English, case-insensitive, punctuation ignored.

#include <QCollator>

inline QCollator RankedCollator()
{
    QCollator collator{QLocale(QLocale::English, QLocale::UnitedStates)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setIgnorePunctuation(true);
    return collator;
}
