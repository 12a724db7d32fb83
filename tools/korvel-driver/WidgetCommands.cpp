/*
 * Registers the commands that read or act on single widgets: get, list, tap, type and longpress.
 * Each finds its widget through WidgetFinder from the same target, row, section and control
 * fields. It then either reads the widget's state or drives input: taps through
 * WidgetFinder::tapAt or WindowPointer, press and release through QTest, typing through the
 * harness. Acting commands then let the harness process events, so the app's reaction happens
 * before the command returns, and they report a wait only when aiming took one.
 */
#include "WidgetCommands.h"

#include "CommandError.h"
#include "Driver.h"
#include "DriverArgs.h"
#include "DriverJson.h"
#include "WidgetFinder.h"

#include "support/AppHarness.h"
#include "support/WindowPointer.h"

#include "app/Pictures.h"
#include "platform/AlertView.h"
#include "platform/ImageView.h"
#include "platform/StateButton.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/TransitionGuard.h"
#include "platform/Window.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>

namespace {

// Fields every targeting command accepts; withTarget appends a command's own fields to these for
// allowOnly.
const QStringList kTargetFields{"target", "row", "section", "control"};

QStringList withTarget(const QStringList &more)
{
    return kTargetFields + more;
}

// The name of the picture a widget shows, if it came from the app's pictures.
QJsonValue pictureOf(const QWidget *w)
{
    // Collects candidates from every type the widget is, in order: StateButton images, then a
    // button's icon and its pixmap for the current checked state, then a label's pixmap, then an
    // ImageView's image. The first non-empty name wins; otherwise the result is null and
    // describeWidget leaves picture out.
    QStringList names;
    if (auto *b = qobject_cast<const StateButton *>(w))
        names << Pictures::nameOf(b->image(b->currentState()))
              << Pictures::nameOf(b->backgroundImage(b->currentState()));
    if (auto *b = qobject_cast<const QAbstractButton *>(w)) {
        const QIcon icon = b->icon();
        if (!icon.isNull()) {
            names << Pictures::nameOf(icon);
            const QIcon::State state = b->isChecked() ? QIcon::On : QIcon::Off;
            const QList<QSize> sizes = icon.availableSizes(QIcon::Normal, state);
            if (!sizes.isEmpty())
                names << Pictures::nameOf(icon.pixmap(sizes.first(), QIcon::Normal, state));
        }
    }
    if (auto *l = qobject_cast<const QLabel *>(w))
        names << Pictures::nameOf(l->pixmap());
    if (auto *v = qobject_cast<const ImageView *>(w))
        names << Pictures::nameOf(v->image());
    for (const QString &name : names)
        if (!name.isEmpty())
            return name;
    return QJsonValue();
}

// A StateButton's own title colour for its current state comes first. Other text widgets fall back
// to the palette colour of their foreground role, and anything else gives null.
QJsonValue textColourOf(const QWidget *w)
{
    if (auto *b = qobject_cast<const StateButton *>(w)) {
        const QColor c = b->titleColor(b->currentState());
        if (c.isValid())
            return DriverJson::colourName(c);
    }
    if (qobject_cast<const QLabel *>(w) || qobject_cast<const QAbstractButton *>(w) ||
        qobject_cast<const QLineEdit *>(w) || qobject_cast<const QTextEdit *>(w) ||
        qobject_cast<const QPlainTextEdit *>(w))
        return DriverJson::colourName(w->palette().color(w->foregroundRole()));
    return QJsonValue();
}

// What a person reads on a widget, and where it lies: a row the list has not
// built lies out of sight, at its place on the list's plane, and no finger
// reaches it.
QJsonObject describeWidget(const QJsonObject &c, QWidget *w)
{
    // Geometry is in window coordinates, taken from WidgetFinder::windowRect.
    const QRect r = WidgetFinder::windowRect(w);
    QJsonObject out{
        {"target", c.value("target")},
        {"widget", WidgetFinder::describe(w)},
        {"class", QString::fromLatin1(w->metaObject()->className())},
        {"text", WidgetFinder::textOf(w)},
        {"visible", WidgetFinder::isShown(w)},
        {"enabled", w->isEnabled()},
        {"geometry", QJsonObject{{"x", r.x()}, {"y", r.y()}, {"width", r.width()}, {"height", r.height()}}}};
    // reachable comes from touch's problem text: empty means a finger reaches the widget, and
    // otherwise the text goes out as unreachable.
    const WidgetFinder::Touch t = WidgetFinder::touch(w);
    out.insert("reachable", t.problem.isEmpty());
    if (!t.problem.isEmpty())
        out.insert("unreachable", t.problem);
    if (!w->accessibleName().isEmpty())
        out.insert("accessibleName", w->accessibleName());
    if (auto *b = qobject_cast<QAbstractButton *>(w); b && b->isCheckable())
        out.insert("checked", b->isChecked());
    // selected may be written twice: first from a StateButton or a "selected" property, then
    // overwritten by a TableViewCell's highlight.
    if (auto *b = qobject_cast<StateButton *>(w))
        out.insert("selected", b->isSelected());
    else if (w->property("selected").isValid())
        out.insert("selected", w->property("selected").toBool());
    if (auto *cell = qobject_cast<TableViewCell *>(w)) {
        out.insert("selected", cell->isHighlighted());
        out.insert("texts", QJsonArray::fromStringList(WidgetFinder::textsInside(cell)));
    }
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        out.insert("placeholder", e->placeholderText());
        // A password field tells its length, never its text.
        if (WidgetFinder::isSecretField(w))
            out.insert("length", e->text().size());
    }
    const QJsonValue picture = pictureOf(w);
    if (!picture.isNull())
        out.insert("picture", picture);
    const QJsonValue colour = textColourOf(w);
    if (!colour.isNull())
        out.insert("textColor", colour);
    return out;
}

QJsonObject get(Driver &driver, const QJsonObject &c)
{
    // Need::Any finds the widget wherever it lies; reachability is reported in the answer, not
    // enforced.
    DriverArgs::allowOnly(c, kTargetFields);
    // Reading scrolls nothing, so a script may read rows between its strokes.
    QJsonObject out;
    WidgetFinder::look(driver.harness(), c, WidgetFinder::Need::Any,
                       [&](QWidget *w) { out = describeWidget(c, w); });
    return out;
}

QJsonObject list(Driver &driver, const QJsonObject &c)
{
    DriverArgs::allowOnly(c, {"target"});
    TableView *table = WidgetFinder::findList(driver.harness(), c);
    QJsonArray sections;
    // Sections and rows come from the table's counts. A row whose cell read yields null still
    // appears, holding only its index.
    for (int s = 0; s < table->numberOfSections(); ++s) {
        QJsonObject section;
        // Rows away from the view are read as the list would build them,
        // without scrolling what the person sees.
        table->readHeaderInSection(s, [&section](QWidget *header) {
            if (header)
                section.insert("title", WidgetFinder::textsInside(header).join(QLatin1Char(' ')));
        });
        QJsonArray rows;
        for (int r = 0; r < table->numberOfRowsInSection(s); ++r) {
            QJsonObject row{{"row", r}};
            table->readRowAtIndexPath({s, r}, [&row](TableViewCell *cell) {
                if (!cell)
                    return;
                row.insert("texts", QJsonArray::fromStringList(WidgetFinder::textsInside(cell)));
                if (!cell->objectName().isEmpty())
                    row.insert("objectName", cell->objectName());
            });
            rows.append(row);
        }
        section.insert("rows", rows);
        sections.append(section);
    }
    return {{"list", WidgetFinder::describe(table)}, {"sections", sections}};
}

// A finger at a window point, at this moment, whatever lies there: handed to
// the window as the platform hands a touch over. The window takes no tap while
// a screen that has just changed would still be coming in (TransitionGuard).
QJsonObject tapAtPoint(Driver &driver, const QJsonObject &c)
{
    // Coordinates mixed with any target field are refused, so a script cannot mean both.
    for (const QString &field : kTargetFields)
        if (c.contains(field))
            fail(QStringLiteral("give \"target\" or \"at\", not both"));
    const QPoint at = DriverArgs::requirePoint(c, "at");
    Window &win = Window::shared();
    // Points outside the window fail. An in-window point with no child is reported as under
    // "window".
    if (!win.rect().contains(at))
        fail(QStringLiteral("\"at\" lies outside the %1 × %2 screen").arg(win.width()).arg(win.height()));
    QWidget *under = win.childAt(at);
    // Read before the tap, so the answer says whether the guard was active at that moment; the tap
    // is sent either way.
    const bool swallowed = TransitionGuard::isActive();
    QJsonObject out{{"at", QJsonArray{at.x(), at.y()}},
                    {"under", under ? WidgetFinder::describe(under) : QStringLiteral("window")},
                    {"swallowed", swallowed}};
    // The window gives it to the widget under the finger, as it does a person's touch.
    WindowPointer::tap(at);
    driver.harness().processEvents();
    return out;
}

QJsonObject tap(Driver &driver, const QJsonObject &c)
{
    DriverArgs::allowOnly(c, withTarget({"at"}));
    if (c.contains("at"))
        return tapAtPoint(driver, c);
    const QString target = DriverArgs::requireString(c, "target");
    AppHarness &h = driver.harness();
    // An alert takes every touch while it is up: its buttons go first.
    const QList<AlertView *> up = h.alerts();
    // The title is checked against the last alert the harness lists, and not at all when row is
    // given. A title that matches an earlier alert, or a target with row, goes to the widget
    // search instead.
    if (!up.isEmpty() && !c.contains("row") && up.last()->buttonTitles().contains(target)) {
        // Transitions are waited out before the button is pressed, and the time waited is reported
        // only when it is positive.
        const qint64 waited = h.waitForTransitions();
        h.tapAlertButton(target);
        QJsonObject out{{"tapped", QStringLiteral("alert button")}, {"target", target}};
        if (waited > 0)
            out.insert("waited", waited);
        return out;
    }
    qint64 waited = 0;
    // aim finds the widget and fills waited, which is reported when above zero.
    QWidget *w = WidgetFinder::aim(h, c, &waited);
    if (!w->isEnabled())
        fail(QStringLiteral("%1 (\"%2\") is disabled").arg(WidgetFinder::describe(w), target));
    const WidgetFinder::Touch t = WidgetFinder::touch(w);
    QJsonObject out{{"tapped", WidgetFinder::describe(w)},
                    {"class", QString::fromLatin1(w->metaObject()->className())},
                    {"target", target},
                    {"at", QJsonArray{t.inWindow.x(), t.inWindow.y()}}};
    // through names the widget that actually receives the touch when it is neither the target nor
    // inside it, such as a view lying over it.
    if (t.receiver != w && !w->isAncestorOf(t.receiver))
        out.insert("through", WidgetFinder::describe(t.receiver));
    if (waited > 0)
        out.insert("waited", waited);
    // The answer is built before the tap, so it describes the moment of touching.
    WidgetFinder::tapAt(t);
    h.processEvents();
    return out;
}

QJsonObject type(Driver &driver, const QJsonObject &c)
{
    DriverArgs::allowOnly(c, withTarget({"text", "clear"}));
    const QString target = DriverArgs::requireString(c, "target");
    const QString text = DriverArgs::requireString(c, "text");
    const bool clear = DriverArgs::optionalBool(c, "clear");
    AppHarness &h = driver.harness();
    // Need::Reachable: typing into a field that a finger cannot reach fails.
    QWidget *w = WidgetFinder::find(h, c, WidgetFinder::Need::Reachable);
    auto *line = qobject_cast<QLineEdit *>(w);
    auto *rich = qobject_cast<QTextEdit *>(w);
    auto *plain = qobject_cast<QPlainTextEdit *>(w);
    if (!line && !rich && !plain)
        fail(QStringLiteral("\"%1\" is a %2, not a text field")
                 .arg(target, QString::fromLatin1(w->metaObject()->className())));
    if (!w->isEnabled() || (line && line->isReadOnly()) || (rich && rich->isReadOnly()) ||
        (plain && plain->isReadOnly()))
        fail(QStringLiteral("\"%1\" does not take text").arg(target));
    // clear empties the field before typing, so the text replaces what was there instead of being
    // added to it.
    if (clear) {
        if (line)
            line->clear();
        if (rich)
            rich->clear();
        if (plain)
            plain->clear();
    }
    h.type(w, text);
    // The length only: the field may hold a password.
    qsizetype length = 0;
    if (line)
        length = line->text().size();
    else if (rich)
        length = rich->toPlainText().size();
    else
        length = plain->toPlainText().size();
    return {{"target", WidgetFinder::describe(w)}, {"length", length}};
}

QJsonObject longpress(Driver &driver, const QJsonObject &c)
{
    DriverArgs::allowOnly(c, withTarget({"ms"}));
    // The hold defaults to 1000 ms. It runs on the app's clock through advance, not in real time.
    const qint64 ms = c.contains("ms") ? DriverArgs::requireMsecs(c, "ms", 60000) : 1000;
    AppHarness &h = driver.harness();
    qint64 waited = 0;
    QWidget *w = WidgetFinder::aim(h, c, &waited);
    const WidgetFinder::Touch t = WidgetFinder::touch(w);
    // A QPointer, so if the app deletes the receiver during the hold, the release is skipped
    // instead of going to a destroyed widget.
    QPointer<QWidget> receiver = t.receiver;
    QTest::mousePress(receiver, Qt::LeftButton, Qt::NoModifier, t.local);
    // The finger stays down while the app's clock runs.
    h.advance(ms);
    if (receiver)
        QTest::mouseRelease(receiver, Qt::LeftButton, Qt::NoModifier, t.local);
    h.processEvents();
    QJsonObject out{{"pressed", WidgetFinder::describe(w)},
                    {"ms", ms},
                    {"at", QJsonArray{t.inWindow.x(), t.inWindow.y()}}};
    if (waited > 0)
        out.insert("waited", waited);
    return out;
}

} // namespace

void WidgetCommands::registerAll(Driver &driver)
{
    Driver *d = &driver;
    // The shared target help text is prepended to the help of get, tap, type and longpress.
    const QString target = QStringLiteral("target (objectName, shown text or accessible name) "
                                          "[row [section] [control]]");
    driver.registerCommand("get", {[d](const QJsonObject &c) { return get(*d, c); }, true,
                                   target + ": text, visibility, state, geometry, picture, text colour"});
    driver.registerCommand("list", {[d](const QJsonObject &c) { return list(*d, c); }, true,
                                    "target: the sections and rows of a list with their texts"});
    driver.registerCommand("tap", {[d](const QJsonObject &c) { return tap(*d, c); }, true,
                                   target + " | an alert's button title: a finger's tap, once a screen "
                                            "that has just changed has come to rest | at: [x, y]: a finger "
                                            "on the window at that point now, whatever lies there"});
    driver.registerCommand("type", {[d](const QJsonObject &c) { return type(*d, c); }, true,
                                    target + ", text [clear]: types as an input method does"});
    driver.registerCommand("longpress", {[d](const QJsonObject &c) { return longpress(*d, c); }, true,
                                         target + " [ms]: presses and holds (1000 ms on the app's clock)"});
}
