#pragma once

#include <QPointF>
#include <QPointer>
#include <QString>
#include <QStringList>

class QLabel;
class QWidget;
class SGPopSelectView;

// The birthday row of the profile screens: year, month and day lists, and the
// pop-up picker that writes the chosen entry into the row's label.
class BirthdayPick
{
public:
    BirthdayPick() = delete;

    // Four-digit years 1960 to lastYear, ascending.
    static QStringList years(int lastYear);
    static QStringList months();
    static QStringList days();
    // Drops the screen's previous picker and makes a fresh one (frame (0, 100,
    // 100, 100)) holding the year list.
    static void renewPopView(QPointer<SGPopSelectView> &popView, const QStringList &years);
    static void dropPopView(QPointer<SGPopSelectView> &popView);
    // Opens the picker with the list at the button's true centre moved by the
    // offset, inside the view; a choice becomes the label's text.
    static void show(SGPopSelectView *popView, QWidget *button, QWidget *inView, QPointF offset,
                     const QString &type, const QStringList &items, QLabel *label);
};
