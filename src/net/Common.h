#pragma once

#include <QFont>
#include <QSizeF>
#include <QString>

// Text helpers shared by the back-end client and the screens.

// Clean-up applied to every raw answer before it is decoded: drops real line
// breaks and tabs, then undoes the HTML escapes the back end leaves in its texts.
// The order matters: "&amp;" goes after "&lt;"/"&gt;" but before "&nbsp;".
QString ignoreHTMLSpecialString(const QString &text);

// Reads the text as an XML document and returns its root element's text with
// backslashes, line feeds, "<br>" and "<p>" removed; a null text when it is not XML.
QString ignoreDotNetSpecialString(const QString &text);

bool containOfString(const QString &text, const QString &part);

// The size the text takes in the font, wrapped to the width, top down; zero for a null text.
QSizeF getTextSizeWithFont(const QFont &font, float restrictWidth, const QString &text);
