// A word being composed through an input method, on a bare page of the window
// with each kind of text field and a button that sends what a field holds: a
// press anywhere outside the field commits the word before the control acts,
// and does it alone where nothing it lands on takes the focus from the field;
// a press in the field leaves it composing, a press the window swallows and a
// field under an alert keep it, the field losing its focus commits it; the
// input method is told where the cursor went when the page scrolls under the
// wheel; and a limit cuts text only between whole characters.

#include "support/AppHarness.h"
#include "support/TestMain.h"
#include "support/WindowPointer.h"

#include "platform/AlertView.h"
#include "platform/Composition.h"
#include "platform/ScrollView.h"
#include "platform/TextCut.h"
#include "platform/TransitionGuard.h"
#include "platform/Window.h"

#include <QInputMethod>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>

namespace {

enum class Kind
{
    Line,
    Plain,
    Rich
};

// A 900-point page: a field at the top, a button that reads it below, another
// field beside it, bare page around them. Under the page, a bar that takes no
// focus, with a button of its own that reads the field too: a press there
// leaves the focus in the field (a press on the page gives it to the page).
struct Page
{
    AppHarness h;
    ScrollView *page = nullptr;
    QWidget *field = nullptr;
    QLineEdit *other = nullptr;
    QPushButton *send = nullptr;
    QWidget *bar = nullptr;
    QPushButton *barSend = nullptr;
    QStringList sent;

    explicit Page(Kind kind)
    {
        h.boot();
        h.settleLaunch();
        page = new ScrollView(Window::shared().rootViewController()->view());
        page->setGeometry(0, 0, 320, 500);
        page->setContentSize(QSize(320, 900));
        switch (kind) {
        case Kind::Line:
            field = new QLineEdit;
            break;
        case Kind::Plain:
            field = new QPlainTextEdit;
            break;
        case Kind::Rich:
            field = new QTextEdit;
            break;
        }
        field->setGeometry(10, 150, 300, 40);
        page->addSubview(field);
        other = new QLineEdit;
        other->setGeometry(10, 200, 140, 30);
        page->addSubview(other);
        send = new QPushButton(QStringLiteral("send"));
        send->setGeometry(170, 200, 140, 30);
        QObject::connect(send, &QPushButton::clicked, send, [this] { sent << text(); });
        page->addSubview(send);
        page->show();
        page->raise();
        bar = new QWidget(Window::shared().rootViewController()->view());
        bar->setFocusPolicy(Qt::NoFocus);
        bar->setGeometry(0, 510, 320, 50);
        barSend = new QPushButton(QStringLiteral("send"), bar);
        barSend->setFocusPolicy(Qt::NoFocus);
        barSend->setGeometry(170, 10, 140, 30);
        QObject::connect(barSend, &QPushButton::clicked, barSend, [this] { sent << text(); });
        bar->show();
        bar->raise();
        h.processEvents();
        h.waitForTransitions();
        WindowPointer::tap(field);
        h.processEvents();
    }
    ~Page()
    {
        delete bar;
        delete page;
    }

    QString text() const
    {
        if (auto *line = qobject_cast<QLineEdit *>(field))
            return line->text();
        if (auto *plain = qobject_cast<QPlainTextEdit *>(field))
            return plain->toPlainText();
        return static_cast<QTextEdit *>(field)->toPlainText();
    }
    // As an engine sends it: to the focus.
    void deliver(QInputMethodEvent &event)
    {
        QCoreApplication::sendEvent(QGuiApplication::focusObject(), &event);
        h.processEvents();
    }
    void preedit(const QString &shown)
    {
        QTextCharFormat underline;
        underline.setFontUnderline(true);
        QInputMethodEvent event(shown, {{QInputMethodEvent::TextFormat, 0, int(shown.size()), underline},
                                        {QInputMethodEvent::Cursor, int(shown.size()), 1, QVariant()}});
        deliver(event);
    }
    void commit(const QString &text)
    {
        QInputMethodEvent event;
        event.setCommitString(text);
        deliver(event);
    }
    // 你好 typed, and 中 still being composed from "zhong".
    void typeAWordAndComposeAnother()
    {
        commit(QStringLiteral("你好"));
        preedit(QStringLiteral("zhong"));
        preedit(QStringLiteral("中"));
    }
};

void kinds()
{
    QTest::addColumn<Kind>("kind");
    QTest::newRow("line edit") << Kind::Line;
    QTest::newRow("plain text edit") << Kind::Plain;
    QTest::newRow("text edit") << Kind::Rich;
}

} // namespace

class CompositionTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void aPressOutsideTheFieldCommitsTheWordFirst_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("where");
        for (const auto &[name, kind] :
             {std::pair{"line edit", Kind::Line}, std::pair{"plain text edit", Kind::Plain},
              std::pair{"text edit", Kind::Rich}})
            for (const char *where : {"button", "another field", "bare page"})
                QTest::addRow("%s, %s", name, where) << kind << QString::fromLatin1(where);
    }
    void aPressOutsideTheFieldCommitsTheWordFirst()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, where);
        Page p(kind);
        p.typeAWordAndComposeAnother();
        QCOMPARE(p.text(), QStringLiteral("你好"));
        QCOMPARE(Composition::preedit(p.field), QStringLiteral("中"));
        const QPoint at = where == QLatin1String("button") ? WindowPointer::inWindow(p.send)
                          : where == QLatin1String("another field")
                              ? WindowPointer::inWindow(p.other)
                              : WindowPointer::inWindow(p.page, {160, 400});
        WindowPointer::tap(at);
        p.h.processEvents();
        QCOMPARE(p.text(), QStringLiteral("你好中"));
        QVERIFY(Composition::preedit(p.field).isEmpty());
        if (where == QLatin1String("button"))
            QCOMPARE(p.sent, QStringList{QStringLiteral("你好中")});
    }

    // Nothing the press lands on takes the focus: the press alone commits.
    void aPressThatLeavesTheFocusCommitsTheWord_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<bool>("onTheButton");
        for (const auto &[name, kind] :
             {std::pair{"line edit", Kind::Line}, std::pair{"plain text edit", Kind::Plain},
              std::pair{"text edit", Kind::Rich}})
            for (const bool onTheButton : {true, false})
                QTest::addRow("%s, %s", name, onTheButton ? "button" : "bare bar") << kind << onTheButton;
    }
    void aPressThatLeavesTheFocusCommitsTheWord()
    {
        QFETCH(Kind, kind);
        QFETCH(bool, onTheButton);
        Page p(kind);
        p.typeAWordAndComposeAnother();
        WindowPointer::tap(onTheButton ? WindowPointer::inWindow(p.barSend)
                                       : WindowPointer::inWindow(p.bar, {60, 25}));
        p.h.processEvents();
        QCOMPARE(QGuiApplication::focusObject(), p.field);
        QCOMPARE(p.text(), QStringLiteral("你好中"));
        QVERIFY(Composition::preedit(p.field).isEmpty());
        QCOMPARE(p.sent, onTheButton ? QStringList{QStringLiteral("你好中")} : QStringList());
    }

    void aPressInTheFieldLeavesTheWordComposing_data() { kinds(); }
    void aPressInTheFieldLeavesTheWordComposing()
    {
        QFETCH(Kind, kind);
        Page p(kind);
        p.preedit(QStringLiteral("zhong"));
        WindowPointer::tap(WindowPointer::inWindow(p.field, {p.field->width() - 20, p.field->height() / 2}));
        p.h.processEvents();
        QVERIFY(p.text().isEmpty());
    }

    void aSwallowedPressCommitsNothing()
    {
        Page p(Kind::Line);
        p.preedit(QStringLiteral("zhong"));
        // A screen has just changed: the window takes no tap.
        Window::frontChanged();
        QVERIFY(TransitionGuard::isActive());
        WindowPointer::tap(p.send);
        p.h.processEvents();
        QVERIFY(p.sent.isEmpty());
        QCOMPARE(Composition::preedit(p.field), QStringLiteral("zhong"));
        QVERIFY(p.text().isEmpty());
    }

    void aFieldUnderAnAlertKeepsItsWord()
    {
        Page p(Kind::Line);
        p.preedit(QStringLiteral("zhong"));
        AlertView *alert =
            AlertView::show(QStringLiteral("温馨提示"), QStringLiteral("网络异常"), QStringLiteral("OK"));
        p.h.waitForTransitions();
        WindowPointer::tap(alert->findChild<QPushButton *>(QStringLiteral("alertButton0")));
        p.h.processEvents();
        QVERIFY(p.h.alerts().isEmpty());
        QCOMPARE(Composition::preedit(p.field), QStringLiteral("zhong"));
        // In front again, the field goes on with its word.
        p.commit(QStringLiteral("中"));
        QCOMPARE(p.text(), QStringLiteral("中"));
    }

    void losingTheFocusCommitsTheWord_data() { kinds(); }
    void losingTheFocusCommitsTheWord()
    {
        QFETCH(Kind, kind);
        Page p(kind);
        p.preedit(QStringLiteral("中"));
        p.field->clearFocus();
        p.h.processEvents();
        QCOMPARE(p.text(), QStringLiteral("中"));
        QVERIFY(Composition::preedit(p.field).isEmpty());
    }

    void theCursorFollowsTheScrolledPage_data() { kinds(); }
    void theCursorFollowsTheScrolledPage()
    {
        QFETCH(Kind, kind);
        Page p(kind);
        p.preedit(QStringLiteral("zhong"));
        // The wheel turned over the page, beside the field: the field keeps its focus.
        WindowPointer::wheel(WindowPointer::inWindow(p.page, {160, 400}), -120);
        p.h.processEvents();
        QVERIFY(p.page->verticalScrollBar()->value() > 0);
        QCOMPARE(QGuiApplication::focusObject(), p.field);
        p.preedit(QStringLiteral("wen"));
        const QRectF cursor = QGuiApplication::inputMethod()->cursorRectangle();
        const QRect field(WindowPointer::inWindow(p.field, {0, 0}), p.field->size());
        QVERIFY2(field.contains(cursor.center().toPoint()),
                 qPrintable(QStringLiteral("cursor at %1,%2, field at %3,%4")
                                .arg(cursor.center().x())
                                .arg(cursor.center().y())
                                .arg(field.x())
                                .arg(field.y())));
    }

    void aLimitCutsWholeCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("units");
        QTest::addColumn<QString>("cut");
        const QString seven = QStringLiteral("一二三四五六七");
        QTest::newRow("short enough") << seven << 8 << seven;
        QTest::newRow("at a boundary") << seven + QStringLiteral("八九") << 8 << seven + QStringLiteral("八");
        QTest::newRow("surrogate pair") << seven + QStringLiteral("😀") << 8 << seven;
        QTest::newRow("skin tone") << QStringLiteral("一二三四五👍🏽") << 8
                                   << QStringLiteral("一二三四五");
        QTest::newRow("skin tone whole")
            << QStringLiteral("一二三四👍🏽") << 8 << QStringLiteral("一二三四👍🏽");
        QTest::newRow("joiner sequence")
            << QStringLiteral("一👨‍👩‍👧") << 8 << QStringLiteral("一");
        QTest::newRow("flag") << QStringLiteral("一二三四五🇨🇳") << 8 << QStringLiteral("一二三四五");
        QTest::newRow("keycap") << seven + QStringLiteral("1\uFE0F\u20E3") << 8 << seven;
        QTest::newRow("combining mark") << seven + QStringLiteral("e\u0301") << 8 << seven;
        QTest::newRow("two combining marks")
            << QStringLiteral("一二三四五六a\u0308\u0301") << 8 << QStringLiteral("一二三四五六");
        QTest::newRow("nothing fits") << QStringLiteral("😀") << 1 << QString();
        QTest::newRow("no room") << seven << 0 << QString();
    }
    void aLimitCutsWholeCharacters()
    {
        QFETCH(QString, text);
        QFETCH(int, units);
        QFETCH(QString, cut);
        QCOMPARE(TextCut::left(text, units), cut);
    }

    void theLastWholeCharacterGoes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("left");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("letter") << QStringLiteral("ab") << QStringLiteral("a");
        QTest::newRow("surrogate pair") << QStringLiteral("a😀") << QStringLiteral("a");
        QTest::newRow("joiner sequence") << QStringLiteral("a👨‍👩‍👧") << QStringLiteral("a");
        QTest::newRow("flag") << QStringLiteral("🇨🇳🇨🇳") << QStringLiteral("🇨🇳");
        QTest::newRow("combining mark") << QStringLiteral("ae\u0301") << QStringLiteral("a");
    }
    void theLastWholeCharacterGoes()
    {
        QFETCH(QString, text);
        QFETCH(QString, left);
        QCOMPARE(TextCut::withoutLast(text), left);
    }
};

KORVEL_TEST_MAIN(CompositionTest)
#include "tst_composition.moc"
