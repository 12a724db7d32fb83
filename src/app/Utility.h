#pragma once

#include <QDateTime>
#include <QObject>
#include <QPixmap>
#include <QString>
#include <QVariantMap>

#include "platform/DateFormatter.h"

// Stateless checks and conversions on texts, dates and numbers that screens of
// every part of the app share. Dates are written in the Clock's time zone.
class Utility : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Eleven digits, "1" then 3, 4, 5, 7 or 8. Logs one line per call.
    static bool validateUserPhone(const QString &phone);

    static QString getUserId();
    static QString decodeString(const QString &text);
    static QString encodeString(const QString &text);
    static QString stringToHex(const QString &text);
    static QString stringWithMD5(const QString &text);
    static QString UpperCaseStringWithMD5(const QString &text);
    // The secret is given by the caller; nothing is fixed in the build.
    static QString dictionaryToMD5String(const QVariantMap &parameters, const QString &appSecret);
    static QString generateUUID();

    static QDateTime stringToDate(const QString &text);
    static QString dateToString(const QDateTime &date);
    static QString dateToStringWithPoint(const QDateTime &date);
    static QString dateHasTimeToString(const QDateTime &date);
    static QString dateHasSecondToString(const QDateTime &date);
    static QString timeToString(const QDateTime &date);
    static DateFormatter _HTTPDateFormatter();
    static DateFormatter _HTTPDateFormatterWithPoint();
    static DateFormatter _HTTPDateFormatterHasTime();
    static DateFormatter _HTTPDateFormatterHasSecond();
    static DateFormatter _HTTPTimeFormatter();

    static QString queryStringWithBase(const QString &base, const QVariantMap &parameters, bool prefixed);
    static QString weekdayofDate(const QDateTime &date);
    static QString dateWithWeekDay(const QDateTime &date);
    static float iosVersion();
    static bool isIOS7();
    // True means refused.
    static bool validateUserName(const QString &name);
    static bool isMobileNumber(const QString &text);
    // Invalid when the text is not a "/Date(ms±hhmm)/" value.
    static QDateTime mfDateFromDotNetJSONString(const QString &text);
    static bool isNumberic(const QString &text);
    static QString getHTMLChangge(const QString &html);
    static QPixmap getImageFromProject(const QString &name);
    static QString intervalSinceNow(const QDateTime &date);
    static QString chinaNum(int number);
    static QString dataFilePath();
    QString getDocumentPath() const;
    static QString currentBundleVersion();
    static QString trimString(const QString &text);
    static QString model();
    static QString macAddress();
    static bool isValidEmail(const QString &text);
    static bool isValidWebSite(const QString &text);
    static bool isDigitString(const QString &text);
    static bool isValidPhoneNumber(const QString &text);
    static bool hasCharacter(const QString &text);
    static bool isValidInput(const QString &text);
};
