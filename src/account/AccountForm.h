#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <QVariant>
#include <functional>

class QLineEdit;
class QWidget;

// Pieces the account screens share: their refusal alert, their boxed input
// rows and the password rule.

// "温馨提示" with the message and a single "OK"; nothing else happens.
void showWarning(const QString &message);

// The whole text is 6 to 14 ASCII letters or digits.
bool isValidatePassword(const QString &password);

struct BoxedRowStyle
{
    QString boxImage = QStringLiteral("psd_Boox");
    QString icon;
    QRect iconFrame;   // inside the box
    int dividerX = -1; // no divider when negative
    QRect fieldFrame;  // inside the box
    QString placeholder;
    int fontSize = 13;
    bool secret = false;
    bool clearButton = true;
};

// A box picture at the frame with its icon, divider and text field; answers the field.
QLineEdit *addBoxedRow(QWidget *parent, const QRect &frame, const BoxedRowStyle &style,
                       const QString &objectName);

// Runs the action each time the field gains focus (the person starts editing it).
void onBeginEditing(QLineEdit *field, std::function<void()> action);

// The text form of an answer value as it arrived: texts as they are, numbers
// as their digits, anything else (null, absent, a list) the empty text.
QString answerText(const QVariant &value);

// A flat white navigation-bar button with a title (the screens' confirm buttons).
class QPushButton;
QPushButton *makeBarButton(const QString &title, const QString &objectName);
