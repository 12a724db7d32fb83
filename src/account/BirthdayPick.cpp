/*
 * Builds zero-padded number lists for the birthday row and manages the single SGPopSelectView a
 * screen holds. renewPopView replaces the old picker with a fresh one holding the years. show
 * places the picker and wires a choice back into a label. dropPopView frees the old picker.
 */
#include "BirthdayPick.h"

#include "SGPopSelectView.h"

#include <QLabel>
#include <QPointer>
#include <QRectF>

namespace {

// Each number from `from` to `to` inclusive, left-padded with zeros to `width`: numbered(1, 12, 2)
// gives "01" to "12". The list is empty when `from` is greater than `to`.
QStringList numbered(int from, int to, int width)
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out.append(QStringLiteral("%1").arg(i, width, 10, QLatin1Char('0')));
    return out;
}

} // namespace

QStringList BirthdayPick::years(int lastYear)
{
    // A lastYear before 1960 gives an empty list.
    return numbered(1960, lastYear, 4);
}

QStringList BirthdayPick::months()
{
    return numbered(1, 12, 2);
}

QStringList BirthdayPick::days()
{
    // The list always holds 31 days; it does not depend on the month chosen.
    return numbered(1, 31, 2);
}

void BirthdayPick::show(SGPopSelectView *popView, QWidget *button, QWidget *inView, QPointF offset,
                        const QString &type, const QStringList &items, QLabel *label)
{
    // If any of the three widgets is missing, the picker is left untouched.
    if (!popView || !button || !inView)
        return;
    popView->setType(type);
    popView->setSelections(items);
    // QRect::center() rounds down by a point; the picker's place follows the true centre.
    const QPointF centre = QRectF(button->geometry()).center() + offset;
    popView->showFromView(inView, centre.toPoint(), true);
    // The label is held weakly, so a choice made after the label is gone writes nothing. The items
    // are captured by value, so the indexes match the list shown.
    QPointer<QLabel> target(label);
    popView->setSelectedHandle([target, items](int index) {
        if (target && index >= 0 && index < items.size())
            target->setText(items.at(index));
    });
}

void BirthdayPick::dropPopView(QPointer<SGPopSelectView> &popView)
{
    // A hidden picker has no parent: it is ours to delete.
    if (popView && !popView->parent())
        delete popView;
    else if (popView)
        popView->deleteLater();
    // Clearing the reference at once matters after deleteLater, where the guarded pointer would
    // otherwise stay set until the deferred delete runs.
    popView = nullptr;
}

void BirthdayPick::renewPopView(QPointer<SGPopSelectView> &popView, const QStringList &years)
{
    dropPopView(popView);
    popView = new SGPopSelectView;
    popView->setObjectName("popView");
    popView->setGeometry(0, 100, 100, 100);
    popView->setSelections(years);
}
