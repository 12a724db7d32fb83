#pragma once

#include <QFont>
#include <QSizeF>
#include <QString>

// Text helpers shared by the back-end client and the screens.

// Clean-up applied to every raw answer before it is decoded: drops real line
// breaks and tabs, then undoes the HTML escapes the back end leaves in its texts.
// The order matters: "&amp;" goes after "&lt;"/"&gt;" but before "&nbsp;", so
// "&amp;lt;" ends as "&lt;" while "&amp;nbsp;" ends as a blank.
QString ignoreHTMLSpecialString(const QString &text);
// The same clean-up on UTF-8 bytes. Every character it drops or rewrites is
// ASCII, and no byte of a multi-byte UTF-8 sequence is ASCII, so on valid UTF-8
// this gives exactly the bytes of the cleaned text. An answer without anything
// to clean comes back shared, uncopied.
QByteArray ignoreHTMLSpecialBytes(const QByteArray &utf8);
// The clean-up at one "&" of UTF-8 bytes, for readers that clean as they go:
// the character it becomes, and how many bytes from the "&" on it takes (breaks
// and tabs inside the escape included). An "&" that starts no escape stays
// itself and takes 1.
struct CleanedAmpersand
{
    char character;
    qsizetype length;
};
CleanedAmpersand cleanedAmpersandAt(const char *ampersand, const char *end);
// The characters the clean-up drops wherever they are.
inline bool isDroppedByCleanUp(char c)
{
    return c == '\r' || c == '\n' || c == '\t';
}

// Reads the text as an XML document and returns its root element's text with
// backslashes, line feeds, "<br>" and "<p>" removed; a null text when it is not XML.
QString ignoreDotNetSpecialString(const QString &text);

bool containOfString(const QString &text, const QString &part);

// The size the text takes in the font, wrapped to the width, top down; zero for a null text.
QSizeF getTextSizeWithFont(const QFont &font, float restrictWidth, const QString &text);
