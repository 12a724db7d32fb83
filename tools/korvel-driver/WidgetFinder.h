#pragma once

#include <QJsonObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/IndexPath.h"

class AppHarness;
class QWidget;
class TableView;
class TableViewCell;

// Finds what a command names on the app's window and says where a finger on
// it lands, the way a person sees the screen: by objectName, by the text it
// shows, or by its accessible name (icon-only buttons), optionally a row of a
// list and a control inside that row.
class WidgetFinder
{
public:
    // Where a touch on a widget goes: the widget (or a child of it) that takes
    // the touch at the middle of its visible part, or what lies under it when
    // the widget lets touches through. problem is set when no touch can reach it.
    struct Touch
    {
        QWidget *receiver = nullptr;
        QPoint local;    // in the receiver
        QPoint inWindow; // in window points
        QString problem;
    };

    enum class Need
    {
        Shown,     // visible on the window
        Reachable, // visible and not covered: a finger can touch it
        Any        // hidden ones too (only when nothing visible matches)
    };

    // The widget of target / row / section / control, for a command that acts
    // on it: a row is first scrolled to the middle of its list when a finger
    // must reach it, as a person does. Fails the command with a message that
    // says what is missing or what covers it, and what the app is busy with
    // when it is busy.
    static QWidget *find(AppHarness &harness, const QJsonObject &c, Need need);
    // The same widget as it is now, handed to `use`, for a command that only
    // looks: nothing scrolls. A row the list has not built is built for the
    // moment at its place on the list's plane, out of sight and out of reach,
    // and given back as soon as `use` returns.
    static void look(AppHarness &harness, const QJsonObject &c, Need need,
                     const std::function<void(QWidget *)> &use);
    // The list named by target.
    static TableView *findList(AppHarness &harness, const QJsonObject &c);

    // find(Reachable) for a finger aimed at the control as a person aims: once
    // a screen that has just changed has come to rest. While the window takes
    // no tap (TransitionGuard) the app's clock runs to the change's end, no
    // further (*waited: how far), and the control is found again.
    static QWidget *aim(AppHarness &harness, const QJsonObject &c, qint64 *waited);

    static Touch touch(QWidget *w);
    // Taps like a finger: press and release where the touch lands.
    static void tapAt(const Touch &t);

    // What a person reads on the widget: rich text as plain text. A password
    // field's text is never given.
    static QString textOf(const QWidget *w);
    static bool isSecretField(const QWidget *w);
    // The texts shown inside a widget, top to bottom and left to right.
    static QStringList textsInside(const QWidget *w);
    // objectName, else the class name.
    static QString describe(const QWidget *w);
    static bool isShown(const QWidget *w);
    static QRect windowRect(const QWidget *w);

private:
    static QWidget *findNow(AppHarness &harness, const QJsonObject &c, Need need);
    static void lookNow(AppHarness &harness, const QJsonObject &c, Need need,
                        const std::function<void(QWidget *)> &use);
    static IndexPath rowNamed(const QJsonObject &c, TableView *list);
    static QWidget *inRow(TableViewCell *cell, const QJsonObject &c, Need need, TableView *list,
                          const IndexPath &path);
    static QWidget *within(QWidget *root, const QString &name, Need need, const QString &where);
    static TableView *findListNow(AppHarness &harness, const QJsonObject &c);
};
