#pragma once

#include <QFont>
#include <QSizeF>
#include <QString>

// The size a text needs when wrapped into the width (at word boundaries, inside
// a word only when it alone is wider), with the font as its only attribute.
QSizeF wrappedTextSize(const QString &text, const QFont &font, qreal width);
