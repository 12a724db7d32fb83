#pragma once

#include <QFont>
#include <QSizeF>
#include <QString>

#include "platform/DateFormatter.h"

class QLabel;

// Labels: the size the string needs wrapped into the width. The label itself is
// not consulted; callers size the label that will show the text from it. A null
// string needs no room.
QSizeF getTextSizeWithFont(const QLabel *label, const QFont &font, float restrictWidth,
                           const QString &string);

// Date formatters: fresh ones, in the Clock's time zone.
DateFormatter dateFormatterWithFormat(const QString &format);
DateFormatter dateFormatter();
DateFormatter defaultDateFormatter();
