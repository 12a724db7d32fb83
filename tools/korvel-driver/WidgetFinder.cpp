/*
 * Finds the widget a driver command names on the shared Window and works out where a finger on it
 * lands. candidates ranks every widget under a root by how it answers to the name, and pick keeps
 * the top-most of the best rank, or for Reachable the top-most one a touch reaches. within,
 * findNow and lookNow add the list, row and control steps on top of that search. touch clips a
 * widget by its ancestors and the window, then checks what childAt finds at the middle of what is
 * left. find, findList and look only wrap their Now counterparts to append AppActivity's wait hint
 * to any CommandError.
 */
#include "WidgetFinder.h"

#include "AppActivity.h"
#include "CommandError.h"
#include "DriverArgs.h"

#include "support/AppHarness.h"

#include "platform/StateButton.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/TransitionGuard.h"
#include "platform/Window.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>
#include <optional>

namespace {

// Controls are buttons, editable text fields and list cells; their shown text ranks as high as an
// accessible name.
bool isControl(const QWidget *w)
{
    return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLineEdit *>(w) ||
           qobject_cast<const QTextEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w) ||
           qobject_cast<const TableViewCell *>(w);
}

// Only the three editable kinds carry a placeholder; every other widget gives an empty string.
QString placeholderOf(const QWidget *w)
{
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return e->placeholderText();
    if (auto *e = qobject_cast<const QTextEdit *>(w))
        return e->placeholderText();
    if (auto *e = qobject_cast<const QPlainTextEdit *>(w))
        return e->placeholderText();
    return QString();
}

// How well a widget answers to a name: 0 objectName, 1 a control's text or
// accessible name, 2 any other shown text; -1 not at all.
int rank(const QWidget *w, const QString &target)
{
    // An objectName match wins outright, whatever text the widget shows.
    if (w->objectName() == target)
        return 0;
    // A field also answers to its placeholder, so an empty field is found by its hint.
    const bool shows = WidgetFinder::textOf(w) == target || placeholderOf(w) == target;
    // An accessible name ranks 1 even on a non-control. Example: a QLabel and a QPushButton both
    // showing "Save" rank 2 and 1, so only the button is kept.
    if ((shows && isControl(w)) || w->accessibleName() == target)
        return 1;
    return shows ? 2 : -1;
}

// Candidates under root, best rank first; within a rank the later (drawn on top) last.
QList<QWidget *> candidates(QWidget *root, const QString &target, bool shownOnly)
{
    QList<QPair<int, QWidget *>> ranked;
    for (QWidget *w : root->findChildren<QWidget *>()) {
        if (shownOnly && !WidgetFinder::isShown(w))
            continue;
        const int r = rank(w, target);
        if (r >= 0)
            ranked.append({r, w});
    }
    // stable_sort keeps findChildren's order within a rank, which is the order pick relies on for
    // "last is on top".
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<QWidget *> out;
    if (ranked.isEmpty())
        return out;
    // Only the best rank survives. Example: ranks [2, 1, 1] give the two rank-1 widgets.
    for (const auto &[r, w] : ranked)
        if (r == ranked.first().first)
            out.append(w);
    return out;
}

// Callers never pass an empty list: within fails first, and inRow passes the one cell.
QWidget *pick(const QList<QWidget *> &found, WidgetFinder::Need need, const QString &target)
{
    // Shown and Any take the top-most match without checking that a touch reaches it.
    if (need != WidgetFinder::Need::Reachable)
        return found.last();
    QString problem;
    // Walks from the top-most down and returns the first one a touch reaches; the reported problem
    // is the top-most candidate's.
    for (auto it = found.crbegin(); it != found.crend(); ++it) {
        const WidgetFinder::Touch t = WidgetFinder::touch(*it);
        if (t.problem.isEmpty())
            return *it;
        if (problem.isEmpty())
            problem = t.problem;
    }
    fail(QStringLiteral("\"%1\" cannot be touched: %2").arg(target, problem));
}

} // namespace

bool WidgetFinder::isShown(const QWidget *w)
{
    // Being visible to the shared window rules out widgets on a hidden page or another top-level,
    // even when isVisible is true.
    return w && Window::exists() && w->isVisible() && w->isVisibleTo(&Window::shared());
}

QRect WidgetFinder::windowRect(const QWidget *w)
{
    // Window coordinates, so rects of a widget and of its ancestors can be intersected in touch.
    return QRect(w->mapTo(&Window::shared(), QPoint(0, 0)), w->size());
}

QString WidgetFinder::describe(const QWidget *w)
{
    if (!w)
        return QString();
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

bool WidgetFinder::isSecretField(const QWidget *w)
{
    auto *e = qobject_cast<const QLineEdit *>(w);
    // Any echo mode other than Normal counts as secret, including PasswordEchoOnEdit.
    return e && e->echoMode() != QLineEdit::Normal;
}

QString WidgetFinder::textOf(const QWidget *w)
{
    // Checked before the plain button case so that the title for the current state, when set, wins
    // over the button's text.
    if (auto *b = qobject_cast<const StateButton *>(w)) {
        const QString title = b->title(b->currentState());
        return title.isEmpty() ? b->text() : title;
    }
    if (auto *b = qobject_cast<const QAbstractButton *>(w))
        return b->text();
    if (auto *l = qobject_cast<const QLabel *>(w)) {
        // AutoText labels count as rich only when Qt::mightBeRichText guesses so; rich text is
        // rendered through QTextDocument so tags and entities do not appear.
        const bool rich = l->textFormat() == Qt::RichText ||
                          (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
        if (!rich)
            return l->text();
        QTextDocument doc;
        doc.setHtml(l->text());
        return doc.toPlainText();
    }
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return isSecretField(w) ? QString() : e->text();
    if (auto *e = qobject_cast<const QTextEdit *>(w))
        return e->toPlainText();
    if (auto *e = qobject_cast<const QPlainTextEdit *>(w))
        return e->toPlainText();
    return QString();
}

QStringList WidgetFinder::textsInside(const QWidget *root)
{
    QList<QPair<QPoint, QString>> found;
    for (QWidget *w : root->findChildren<QWidget *>()) {
        // Visibility is judged against root, not the window, so a subtree that is not on screen
        // can still be read.
        if (!w->isVisibleTo(root))
            continue;
        const QString text = textOf(w);
        if (!text.isEmpty())
            found.append({w->mapTo(root, QPoint(0, 0)), text});
    }
    // Orders by the top-left corner, y first. Example: "B" at (10,40) and "A" at (200,20) give
    // "A", "B".
    std::stable_sort(found.begin(), found.end(), [](const auto &a, const auto &b) {
        return a.first.y() != b.first.y() ? a.first.y() < b.first.y() : a.first.x() < b.first.x();
    });
    QStringList out;
    for (const auto &[at, text] : found)
        out.append(text);
    return out;
}

WidgetFinder::Touch WidgetFinder::touch(QWidget *w)
{
    Touch t;
    if (!isShown(w)) {
        t.problem = QStringLiteral("%1 is not shown").arg(describe(w));
        return t;
    }
    // The part of the widget its ancestors let show: a scrolled list clips its rows.
    Window &win = Window::shared();
    QRect visible = windowRect(w);
    // Each ancestor below the window clips. Example: a cell at window y 500–544 inside a list
    // spanning y 100–400 leaves nothing, so it is out of sight.
    for (const QWidget *p = w->parentWidget(); p && p != &win; p = p->parentWidget())
        visible &= windowRect(p);
    visible &= win.rect();
    if (visible.isEmpty()) {
        t.problem =
            QStringLiteral("%1 is out of sight (scrolled away, clipped or off the screen)").arg(describe(w));
        return t;
    }
    // The middle of the visible part, not of the whole widget, so a half-scrolled row is still
    // hit.
    t.inWindow = visible.center();
    QWidget *top = win.childAt(t.inWindow);
    if (!top)
        top = &win;
    // The touch counts if childAt finds the widget, something inside it, or one of its ancestors;
    // the last case covers a widget that lets touches through.
    if (top != w && !w->isAncestorOf(top) && !top->isAncestorOf(w)) {
        // Name the layer that covers it (an alert, the intro), not a detail inside that layer.
        auto named = [](const QWidget *x) {
            return !x->objectName().isEmpty() && !x->objectName().startsWith(QLatin1String("qt_"));
        };
        QWidget *cover = top;
        QWidget *firstNamed = nullptr;
        // Climbs to just below the window: cover ends as the outermost layer, firstNamed as the
        // nearest named one above top.
        for (QWidget *x = top; x && x != &win; x = x->parentWidget()) {
            if (!firstNamed && named(x))
                firstNamed = x;
            cover = x;
        }
        if (!named(cover) && firstNamed)
            cover = firstNamed;
        t.problem = QStringLiteral("%1 is covered by %2").arg(describe(w), describe(cover));
        return t;
    }
    // A widget that lets touches through hands them to what lies under it.
    t.receiver = top;
    t.local = top->mapFrom(&win, t.inWindow);
    return t;
}

void WidgetFinder::tapAt(const Touch &t)
{
    // A Touch with a problem has no receiver, so tapping it does nothing.
    if (!t.receiver)
        return;
    QTest::mouseClick(t.receiver, Qt::LeftButton, Qt::NoModifier, t.local);
}

QWidget *WidgetFinder::aim(AppHarness &harness, const QJsonObject &c, qint64 *waited)
{
    // Found first, so a refusal leaves the clock where it was.
    QWidget *w = find(harness, c, Need::Reachable);
    *waited = 0;
    // With no transition running, waited stays 0 and the first result stands; otherwise the widget
    // is looked up again because the change may have moved or replaced it.
    if (!TransitionGuard::isActive())
        return w;
    *waited = harness.waitForTransitions();
    return find(harness, c, Need::Reachable);
}

TableView *WidgetFinder::findList(AppHarness &harness, const QJsonObject &c)
{
    try {
        return findListNow(harness, c);
    } catch (CommandError &e) {
        // What is missing or covered may only be so until the app's requests end.
        e.message += AppActivity::waitHint();
        throw;
    }
}

QWidget *WidgetFinder::find(AppHarness &harness, const QJsonObject &c, Need need)
{
    try {
        return findNow(harness, c, need);
    } catch (CommandError &e) {
        e.message += AppActivity::waitHint();
        throw;
    }
}

TableView *WidgetFinder::findListNow(AppHarness &harness, const QJsonObject &c)
{
    // The list search needs only the window; harness is unused here.
    Q_UNUSED(harness)
    const QString target = DriverArgs::requireString(c, "target");
    if (!Window::exists())
        fail(QStringLiteral("no window"));
    QList<QWidget *> found = candidates(&Window::shared(), target, true);
    // A candidate that is itself a list wins, top-most first, before any candidate's enclosing
    // list is tried.
    for (auto it = found.crbegin(); it != found.crend(); ++it)
        if (auto *list = qobject_cast<TableView *>(*it))
            return list;
    // A name of something inside a list (its cell, say) names that list.
    for (auto it = found.crbegin(); it != found.crend(); ++it)
        for (QWidget *p = (*it)->parentWidget(); p; p = p->parentWidget())
            if (auto *list = qobject_cast<TableView *>(p))
                return list;
    if (found.isEmpty())
        fail(QStringLiteral("no visible list named or showing \"%1\"").arg(target));
    // Otherwise the message names the class of the top-most candidate.
    fail(QStringLiteral("\"%1\" is a %2, not a list")
             .arg(target, QString::fromLatin1(found.last()->metaObject()->className())));
}

IndexPath WidgetFinder::rowNamed(const QJsonObject &c, TableView *list)
{
    // section defaults to 0. Example: a list with 3 rows and row 3 fails with "has no row 3 in
    // section 0 (it has 3)".
    const int section = int(DriverArgs::optionalInteger(c, "section", 0, 1000000, 0));
    const int row = int(DriverArgs::requireInteger(c, "row", 0, 1000000));
    if (section >= list->numberOfSections())
        fail(QStringLiteral("list %1 has no section %2 (it has %3)")
                 .arg(describe(list))
                 .arg(section)
                 .arg(list->numberOfSections()));
    if (row >= list->numberOfRowsInSection(section))
        fail(QStringLiteral("list %1 has no row %2 in section %3 (it has %4)")
                 .arg(describe(list))
                 .arg(row)
                 .arg(section)
                 .arg(list->numberOfRowsInSection(section)));
    return {section, row};
}

QWidget *WidgetFinder::inRow(TableViewCell *cell, const QJsonObject &c, Need need, TableView *list,
                             const IndexPath &path)
{
    // A null cell means the list produced nothing for that path.
    if (!cell)
        fail(QStringLiteral("row %1 in section %2 of list %3 shows nothing")
                 .arg(path.row)
                 .arg(path.section)
                 .arg(describe(list)));
    if (!c.contains("control"))
        return need == Need::Reachable ? pick({cell}, need, c.value("target").toString()) : cell;
    const QString name = DriverArgs::requireString(c, "control");
    return within(cell, name, need, QStringLiteral(" in row %1 of %2").arg(path.row).arg(describe(list)));
}

QWidget *WidgetFinder::within(QWidget *root, const QString &name, Need need, const QString &where)
{
    QList<QWidget *> found = candidates(root, name, true);
    // Hidden widgets are searched only for Any, and only when no shown widget matches.
    if (found.isEmpty() && need == Need::Any)
        found = candidates(root, name, false);
    if (found.isEmpty())
        fail(QStringLiteral("nothing visible is named or shows \"%1\"%2").arg(name, where));
    return pick(found, need, name);
}

QWidget *WidgetFinder::findNow(AppHarness &harness, const QJsonObject &c, Need need)
{
    const QString target = DriverArgs::requireString(c, "target");
    if (!Window::exists())
        fail(QStringLiteral("no window"));
    // Without row or section the whole window is searched by target.
    if (!c.contains("row") && !c.contains("section")) {
        if (c.contains("control"))
            fail(QStringLiteral("\"control\" names a control inside a row: give \"row\" too"));
        return within(&Window::shared(), target, need, QString());
    }
    TableView *list = findListNow(harness, c);
    const IndexPath path = rowNamed(c, list);
    // A list builds only the rows near what it shows: a person scrolls a row
    // into view before touching it, and so does the driver.
    if (need == Need::Reachable) {
        // processEvents after scrolling lets the list build the cell before cellForRowAtIndexPath
        // asks for it.
        list->scrollToRowAtIndexPath(path, TableView::ScrollPosition::Middle);
        harness.processEvents();
    }
    return inRow(list->cellForRowAtIndexPath(path), c, need, list, path);
}

void WidgetFinder::look(AppHarness &harness, const QJsonObject &c, Need need,
                        const std::function<void(QWidget *)> &use)
{
    try {
        lookNow(harness, c, need, use);
    } catch (CommandError &e) {
        e.message += AppActivity::waitHint();
        throw;
    }
}

void WidgetFinder::lookNow(AppHarness &harness, const QJsonObject &c, Need need,
                           const std::function<void(QWidget *)> &use)
{
    if (!c.contains("row") && !c.contains("section")) {
        use(findNow(harness, c, need));
        return;
    }
    // Checked before the list search, so a missing target fails with DriverArgs' message.
    DriverArgs::requireString(c, "target");
    if (!Window::exists())
        fail(QStringLiteral("no window"));
    TableView *list = findListNow(harness, c);
    const IndexPath path = rowNamed(c, list);
    if (TableViewCell *cell = list->cellForRowAtIndexPath(path)) {
        use(inRow(cell, c, need, list, path));
        return;
    }
    // A row the list has not built is read as the list would build it, where
    // it lies on the list's plane (out of sight), and given back at once:
    // nothing the person sees moves.
    std::optional<CommandError> failed;
    bool read = false;
    list->readRowAtIndexPath(path, [&](TableViewCell *cell) {
        read = true;
        try {
            use(inRow(cell, c, need, list, path));
        } catch (const CommandError &e) {
            failed = e;
        }
    });
    if (failed)
        throw *failed;
    // If the callback never ran, inRow with no cell fails with "shows nothing".
    if (!read)
        inRow(nullptr, c, need, list, path);
}
