// The sweeps' checks of what a text shows, each on a small page of the faults
// it is there to find: the label check (TextFit) names a label whose ink lies
// past what shows of it, whichever view or edge cuts it (and a text kept whole
// shows whole, smaller); the picture check (DrawnText) names a text the
// window's picture does not show where the tree puts it, with what lies over
// it; the legibility check lets a faint pairing through only on the widget
// drawn so on purpose. Each passes the same page laid out right.

#include "support/AppHarness.h"
#include "support/DrawnText.h"
#include "support/Legibility.h"
#include "support/TestMain.h"
#include "support/TextFit.h"

#include "platform/LabelFit.h"
#include "platform/Window.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

QLabel *label(QWidget *parent, const QRect &frame, const QString &text,
              Qt::Alignment alignment = Qt::AlignLeft)
{
    auto *l = new QLabel(text, parent);
    QFont font;
    font.setPixelSize(10);
    l->setFont(font);
    l->setGeometry(frame);
    l->setAlignment(alignment | Qt::AlignVCenter);
    l->show();
    return l;
}

QWidget *panel(QWidget *parent, const QRect &frame, const QString &name)
{
    auto *p = new QWidget(parent);
    p->setObjectName(name);
    p->setGeometry(frame);
    p->setAutoFillBackground(true);
    QPalette pal = p->palette();
    pal.setColor(QPalette::Window, QColor(240, 248, 244));
    p->setPalette(pal);
    p->show();
    return p;
}

struct Page
{
    AppHarness h;
    QWidget *page = nullptr;

    Page()
    {
        h.boot();
        h.settleLaunch();
        page = panel(Window::shared().rootViewController()->view(), QRect(0, 0, 480, 400), "page");
        // Wider than the window, so the window's own edge cuts what lies past it.
        page->raise();
    }
    ~Page() { delete page; }
};

} // namespace

class TextChecksTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A label placed as each row says, given a text; what the label check says of it.
    void theLabelCheckJudgesTheInkAgainstWhatShows_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("named");
        QTest::newRow("inside its frame and its view") << "inside" << QString();
        // A caption centred under a tile narrower than itself: its text fits
        // its own frame, and the tile cuts both ends.
        QTest::newRow("centred, wider than the view it lies in") << "tile"
                                                                 << "cut by tile";
        QTest::newRow("past the window's edge") << "edge"
                                                << "cut by the window's edge";
        QTest::newRow("kept whole in too little room") << "whole" << QString();
    }
    void theLabelCheckJudgesTheInkAgainstWhatShows()
    {
        QFETCH(QString, layout);
        QFETCH(QString, named);
        Page p;
        const QString text = QStringLiteral("刮刮乐送火锅套餐");
        QLabel *l = nullptr;
        if (layout == "inside") {
            l = label(p.page, QRect(10, 10, 120, 20), text);
        } else if (layout == "tile") {
            QWidget *tile = panel(p.page, QRect(100, 10, 75, 40), "tile");
            l = label(tile, QRect(-5, 10, 85, 20), text, Qt::AlignHCenter);
        } else if (layout == "edge") {
            l = label(p.page, QRect(260, 10, 85, 20), text);
        } else {
            l = label(p.page, QRect(10, 10, 40, 20), text);
            LabelFit::keepWhole(l);
        }
        p.h.grab();
        const QString problem = TextFit::labelProblem(l);
        if (named.isEmpty())
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
        else
            QVERIFY2(problem.contains(named), qPrintable(problem));
        if (layout == "whole")
            QCOMPARE(TextFit::joined(TextFit::drawnRuns(l)), text);
    }

    // A label over a sibling, or lowered under it; what the picture check says.
    void thePictureCheckNamesATextUnderAnotherView_data()
    {
        QTest::addColumn<bool>("lowered");
        QTest::addColumn<QString>("named");
        QTest::newRow("drawn over the panel") << false << QString();
        QTest::newRow("lowered under the panel") << true << "cover (QWidget), a sibling drawn over it";
    }
    void thePictureCheckNamesATextUnderAnotherView()
    {
        QFETCH(bool, lowered);
        QFETCH(QString, named);
        Page p;
        QWidget *cover = panel(p.page, QRect(0, 100, 320, 80), "cover");
        QLabel *l = label(p.page, QRect(20, 120, 200, 20), QStringLiteral("活动火爆进行中:"));
        l->setObjectName("header");
        if (lowered)
            l->stackUnder(cover);
        const QStringList problems = DrawnText::missingTexts({p.page}, p.h.grab(), "the page");
        if (named.isEmpty()) {
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
            return;
        }
        QCOMPARE(problems.size(), 1);
        QVERIFY2(problems.first().startsWith("on the page: header (QLabel) \"活动火爆进行中:\""),
                 qPrintable(problems.first()));
        QVERIFY2(problems.first().contains(named), qPrintable(problems.first()));
    }

    // White on the grey of a done task's button: spent on purpose there, a
    // fault anywhere else.
    void aFaintPairingPassesOnlyOnItsOwnWidget_data()
    {
        QTest::addColumn<bool>("doneTask");
        QTest::newRow("a task row's done button") << true;
        QTest::newRow("any other button") << false;
    }
    void aFaintPairingPassesOnlyOnItsOwnWidget()
    {
        QFETCH(bool, doneTask);
        Page p;
        QWidget *row = panel(p.page, QRect(0, 100, 320, 65), doneTask ? "task116" : "noticeRow");
        auto *button = new QPushButton(QStringLiteral("已完成"), row);
        button->setObjectName(doneTask ? "task119" : "notice");
        button->setStyleSheet("QPushButton{border:none;background:#e3e3e3;color:white;font-size:13px;}");
        button->setGeometry(255, 0, 65, 65);
        button->show();
        const QStringList problems = Legibility::unreadableTexts({p.page}, p.h.grab());
        if (doneTask) {
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        } else {
            QCOMPARE(problems.size(), 1);
            QVERIFY2(problems.first().startsWith("notice \"已完成\" does not stand out"),
                     qPrintable(problems.first()));
        }
    }
};

KORVEL_TEST_MAIN(TextChecksTest)
#include "tst_text_checks.moc"
