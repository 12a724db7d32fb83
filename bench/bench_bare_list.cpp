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

QStringList rows(int from, int count)
{
    QStringList out;
    out.reserve(count);
    for (int i = from; i < from + count; ++i)
        out << QStringLiteral("第%1行 周末去婺江边走走，风景很好。").arg(i + 1);
    return out;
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
    return ListBench::msSince(t);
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
    return ListBench::msSince(t);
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
    return ListBench::msSince(t);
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
    return ListBench::medianWheelNotchMs(
        window, at, [&] { return view.verticalScrollBar()->value(); }, [&] { settleAndPaint(view); });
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
    BenchReport::failAndLeave("no such figure");
}
