// The reference for bench_lists: the same figures done by a bare Qt list of
// the same number of rows (plain text rows, as the app's rows read), in a
// window of the phone's 320×568, timed the same way from the step to the
// window painted. It links Qt Widgets alone. See bench_lists.cpp for the
// figures and ListBench.h for what it prints.
//
//     bench_bare_list feed|feed-memory|chat|history|contacts|conversations|wheel N

#include "ListBench.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QListWidget>
#include <QScrollBar>
#include <QStringListModel>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int kFeedMemoryPages = 25;
constexpr int kWheelNotches = 15;

QStringList rows(int from, int count)
{
    QStringList out;
    out.reserve(count);
    for (int i = from; i < from + count; ++i)
        out << QStringLiteral("第%1行 周末去婺江边走走，风景很好。").arg(i + 1);
    return out;
}

double msSince(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

template <typename View> void showInPhoneWindow(View &view)
{
    view.setUniformItemSizes(true);
    view.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view.resize(320, 568);
    view.show();
    QCoreApplication::processEvents();
}

void settleAndPaint(QWidget &view)
{
    QCoreApplication::processEvents();
    view.repaint();
}

// A page of 20 appended at the end of N rows.
double feedPage(int n)
{
    QListWidget list;
    list.addItems(rows(0, n));
    showInPhoneWindow(list);
    list.scrollToBottom();
    settleAndPaint(list);
    const QStringList page = rows(n, 20);
    QElapsedTimer t;
    t.start();
    list.addItems(page);
    settleAndPaint(list);
    return msSince(t);
}

double feedMemory(int n)
{
    QListWidget list;
    list.addItems(rows(0, n));
    showInPhoneWindow(list);
    list.addItems(rows(n, 20));
    settleAndPaint(list);
    const long before = ListBench::residentKib();
    for (int page = 1; page <= kFeedMemoryPages; ++page) {
        list.addItems(rows(n + 20 * page, 20));
        settleAndPaint(list);
    }
    return double(ListBench::residentKib() - before) / kFeedMemoryPages;
}

// N rows shown from nothing, scrolled to the end when they are a chat.
double shown(int n, bool atEnd)
{
    const QStringList lines = rows(0, n);
    QElapsedTimer t;
    t.start();
    QStringListModel model(lines);
    QListView view;
    view.setModel(&model);
    showInPhoneWindow(view);
    if (atEnd)
        view.scrollToBottom();
    settleAndPaint(view);
    return msSince(t);
}

// Twenty rows put above N, the row at the top staying in place.
double history(int n)
{
    QListWidget list;
    list.addItems(rows(20, n));
    showInPhoneWindow(list);
    settleAndPaint(list);
    const QStringList older = rows(0, 20);
    QElapsedTimer t;
    t.start();
    QScrollBar *bar = list.verticalScrollBar();
    const int offset = bar->value();
    for (int i = int(older.size()) - 1; i >= 0; --i)
        list.insertItem(0, older.at(i));
    QCoreApplication::processEvents();
    bar->setValue(offset + list.visualItemRect(list.item(20)).top() -
                  list.visualItemRect(list.item(0)).top());
    settleAndPaint(list);
    return msSince(t);
}

double wheelNotch(int n)
{
    QStringListModel model(rows(0, n));
    QListView view;
    view.setModel(&model);
    showInPhoneWindow(view);
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum() / 2);
    settleAndPaint(view);
    QWindow *window = view.windowHandle();
    const QPoint at = view.viewport()->mapTo(&view, view.viewport()->rect().center());
    QList<double> notches;
    for (int i = 0; i < kWheelNotches; ++i) {
        const int delta = i % 2 ? 120 : -120;
        QWheelEvent e(QPointF(at), QPointF(window->mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        const int offset = view.verticalScrollBar()->value();
        QElapsedTimer t;
        t.start();
        QCoreApplication::sendEvent(window, &e);
        settleAndPaint(view);
        notches << msSince(t);
        if (view.verticalScrollBar()->value() == offset)
            ListBench::fail("the wheel did not move the list");
    }
    std::sort(notches.begin(), notches.end());
    return notches.at(notches.size() / 2);
}

} // namespace

int main(int argc, char *argv[])
{
    const QByteArray figure = argc > 1 ? argv[1] : "";
    const int n = argc > 2 ? QByteArray(argv[2]).toInt() : 0;
    if (n <= 0) {
        std::fprintf(stderr,
                     "bench_bare_list: feed|feed-memory|chat|history|contacts|conversations|wheel N\n");
        return 2;
    }
    ListBench::prepareEnvironment();
    QApplication app(argc, argv);
    if (figure == "feed")
        ListBench::report("ms", feedPage(n));
    if (figure == "feed-memory")
        ListBench::report("kib", feedMemory(n));
    if (figure == "chat")
        ListBench::report("ms", shown(n, true));
    if (figure == "history")
        ListBench::report("ms", history(n));
    if (figure == "contacts" || figure == "conversations")
        ListBench::report("ms", shown(n, false));
    if (figure == "wheel")
        ListBench::report("ms", wheelNotch(n));
    ListBench::fail("no such figure");
}
