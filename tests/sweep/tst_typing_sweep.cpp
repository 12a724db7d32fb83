// Typing through an input method into every text field a person reaches. A
// pinyin engine shows the letters typed underlined in the field (a pre-edit),
// then commits the characters chosen, and may later replace what it committed.
// One table of fields, kFields (the screen, how a person gets there, the field,
// the controls that send it), drives every check:
//
// - a committed text arrives whole at the cursor, and a replacement replaces
//   what the engine names (committedTextArrivesWhole);
// - letters being composed are never sent, searched, stored or counted: the
//   window outside the field does not change while they show, no request
//   carries them, no alert comes (lettersActOnNothing);
// - a tap on the screen's submit or send control while a word is being
//   composed sends the word committed: each row reads what its own send
//   carries (its back-end request's field, the message or order a kit is
//   handed), and a form that sent nothing fails (tapSendsTheWholeWord);
// - nothing is drawn under a word being composed: the field shows it as it
//   shows the same letters typed, judged by the window's pixels
//   (nothingDrawnUnderAWord);
// - a limit never leaves half a character: each text of kBoundaries committed
//   across each limited field's limit (limitKeepsWholeCharacters);
// - the cursor rectangle the input method is given lies inside the field's
//   visible part, on a scrolled form too (cursorRectangleInField);
// - no field a person reaches on these screens is missing from the table
//   (everyFieldListed).
//
// The field gets its focus from a tap through the window, and the engine's
// events go where a platform input context sends them: to the focus object,
// when it takes an input method (a password field takes none). Run one field
// with tests/sweep_tst_typing_sweep 'tapSendsTheWholeWord:feedback'.

#include "support/AppHarness.h"
#include "support/FakeBackend.h"
#include "support/FixtureLogin.h"
#include "support/Reach.h"
#include "support/SweepRoad.h"
#include "support/TestMain.h"
#include "support/TestPictures.h"
#include "support/TestRsaKey.h"
#include "support/WindowPointer.h"

#include "account/BlackListViewController.h"
#include "account/ForgetPasswordViewController.h"
#include "account/IdeaViewController.h"
#include "account/IndefyPassWordViewController.h"
#include "account/IndifyFileViewController.h"
#include "account/InfefyPersonalViewController.h"
#include "account/LookFileViewController.h"
#include "account/MemberRecord.h"
#include "account/RegisterViewController.h"
#include "chat/ChatViewController.h"
#include "commerce/BusinessListViewController.h"
#include "commerce/CardCenterViewController.h"
#include "commerce/ConfirmPayViewController.h"
#include "commerce/FllowViewController.h"
#include "commerce/ScanPaymentViewController.h"
#include "commerce/SellJoinViewController.h"
#include "commerce/TransferPaymentViewController.h"
#include "feed/PublishPelmoViewController.h"
#include "feed/WriteCommentViewController.h"
#include "kits/KitJournal.h"
#include "kits/KitSettings.h"
#include "kits/Kits.h"
#include "platform/ActionSheet.h"
#include "platform/AlertView.h"
#include "platform/DragScroll.h"
#include "platform/ImagePicker.h"
#include "platform/Preferences.h"
#include "platform/Settings.h"
#include "platform/Window.h"

#include <QApplication>
#include <QDir>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBoundaryFinder>
#include <QTextEdit>
#include <QToolButton>
#include <functional>
#include <limits>

namespace {

class Typing;

// What a field takes from a person.
enum class Takes
{
    Words,  // Chinese and everything else
    Digits, // numbers only: a phone, a code, an amount
    Hidden, // a password: no input method composes in it
};

const char *const kInTheField = "in the field";

// What a tap on a form's controls sends of a field: a back-end request's
// form field, or what an outside kit is handed (the messaging kit's message
// or friend request, the payment kit's order).
struct Sends
{
    // A back-end path ("/app/feedback.html"), a kit's call as the kits'
    // journal names it ("messaging.addBuddy"), or kInTheField where the
    // control sends nothing on: the field itself holds what it acts on.
    QString where;
    // The request's form field, or the call's argument ("text": a sent
    // message's text, which the journal does not hold).
    QString key;
    // What a person types for it, one the form accepts: all but its last
    // character typed, the last still being composed at the tap. Empty: the
    // field kind's sample.
    QString text;
    // What the send carries of that text; empty: the text itself.
    QString carried;
};

struct TextField
{
    // "screen: field", as a person names it; the part before ": " names the screen.
    const char *name;
    // Logged in as the fixture member, or at the login screen with nobody.
    bool loggedIn;
    // Gets to the screen as a person does; the screen now in front, or null.
    std::function<ViewController *(Typing &)> open;
    // The field's objectName.
    const char *field;
    Takes takes = Takes::Words;
    // The controls a person taps, in turn, to send what the form holds; none
    // for a field nothing sends.
    QStringList submit;
    // What the send carries of the field, and where it is read.
    Sends sends;
    // Fills the rest of the form so that its submit sends it.
    std::function<void(Typing &)> fill;
    // A limit the field holds its text to: a text one unit short of it, as a
    // person types it, and whether the field cuts what goes over (else it refuses).
    QString nearLimit;
    // Sends the form where a person does more on the way than tap the
    // controls of submit; empty: a tap on each in turn.
    std::function<void(Typing &)> send;
};

using Road = std::function<ViewController *(Typing &)>;
using Fill = std::function<void(Typing &)>;

TextField field(const char *name, bool loggedIn, Road open, const char *objectName,
                Takes takes = Takes::Words, QStringList submit = {}, Sends sends = {}, Fill fill = {},
                QString nearLimit = {}, Fill send = {})
{
    return {name,
            loggedIn,
            std::move(open),
            objectName,
            takes,
            std::move(submit),
            std::move(sends),
            std::move(fill),
            std::move(nearLimit),
            std::move(send)};
}

Sends sends(const char *where, const char *key, QString text = {}, QString carried = {})
{
    return {QString::fromLatin1(where), QString::fromLatin1(key), std::move(text), std::move(carried)};
}

// What the checks type into a field of each kind: a start typed first, the
// letters of the word being composed, the word committed, then a part of the
// word the engine replaces, and what replaces it.
struct Sample
{
    QString before;
    QString letters;
    QString word;
    QString replaced;
    QString replacement;
};

Sample sampleFor(Takes takes)
{
    if (takes == Takes::Digits)
        return {QStringLiteral("12"), QStringLiteral("34"), QStringLiteral("34"), QStringLiteral("4"),
                QStringLiteral("5")};
    return {QStringLiteral("甲乙"), QStringLiteral("zhongwen"), QStringLiteral("中文😀"), QStringLiteral("😀"),
            QStringLiteral("👍🏽")};
}

QString textOf(const QWidget *w)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(w))
        return line->text();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(w))
        return plain->toPlainText();
    if (const auto *edit = qobject_cast<const QTextEdit *>(w))
        return edit->toPlainText();
    return QStringLiteral("<not a text field>");
}

bool isTextField(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w) ||
           qobject_cast<const QTextEdit *>(w);
}

// Ends between two whole characters of `whole` (of which it is a start).
bool isWholeStart(const QString &start, const QString &whole)
{
    if (!whole.startsWith(start))
        return false;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, whole);
    finder.setPosition(start.size());
    return finder.isAtBoundary();
}

bool hasLoneSurrogate(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && (i + 1 >= text.size() || !text.at(i + 1).isLowSurrogate()))
            return true;
        if (c.isLowSurrogate() && (i == 0 || !text.at(i - 1).isHighSurrogate()))
            return true;
        if (c.isHighSurrogate())
            ++i;
    }
    return false;
}

// One field's screen, opened as a person opens it.
class Typing
{
public:
    AppHarness h;
    FakeBackend fb;
    SweepRoad road{h};
    QStringList problems;

    explicit Typing(const TextField &row) : m_row(row)
    {
        // The cursor shows steadily, so two pictures of a field compare.
        QApplication::setCursorFlashTime(0);
        fb.start();
        Settings::instance().set("baseUrl", fb.baseUrl());
        Kits::reset();
        KitJournal::clear();
        Preferences::standardUserDefaults().setBool(true, "showGuide");
        if (row.loggedIn) {
            const QString refused = FixtureLogin::store(FixtureLogin::answer(&fb, fb.baseUrl()));
            if (!refused.isEmpty())
                problems << refused;
        }
        pickFromOwnAlbum();
        h.boot();
        h.settleLaunch();
    }
    ~Typing() { ImagePicker::setProvider({}); }

    // The screen, as the row's road leaves it.
    bool open()
    {
        // The launch leaves the member at home, or nobody at the login screen.
        const bool opened = m_row.open(*this) != nullptr;
        road.settle();
        if (!opened)
            problems << QStringLiteral("the road did not open the screen");
        return opened && problems.isEmpty();
    }

    QWidget *field() const { return h.find(QString::fromLatin1(m_row.field)); }

    // A tap on the control through the window, once a person has brought it into reach.
    bool tap(const QString &name)
    {
        QWidget *w = h.find(name);
        if (!w) {
            problems << QStringLiteral("%1 is not shown").arg(name);
            return false;
        }
        QString why;
        if (!Reach::inReach(w) && !Reach::bringIntoReach(
                                      w, Reach::Means::Drag, [this] { h.processEvents(); }, &why)) {
            problems << why;
            return false;
        }
        h.waitForTransitions();
        WindowPointer::tap(Reach::visiblePart(w).center());
        road.settle();
        return true;
    }

    // The field takes the focus from a tap, as a person gives it.
    QWidget *focusField()
    {
        QWidget *w = field();
        if (!w || !isTextField(w)) {
            problems << QStringLiteral("no text field %1 is shown").arg(QString::fromLatin1(m_row.field));
            return nullptr;
        }
        if (!tap(QString::fromLatin1(m_row.field)))
            return nullptr;
        w = field();
        if (!w || QGuiApplication::focusObject() != w) {
            problems << QStringLiteral("a tap on the field did not give it the focus");
            return nullptr;
        }
        return w;
    }

    // Empties the field as a person does: everything chosen, then deleted.
    void clear()
    {
        QTest::keyClick(WindowPointer::handle(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(WindowPointer::handle(), Qt::Key_Backspace);
        h.processEvents();
    }

    // Sends an input method's event as a platform's context does: to the focus
    // object, when it takes an input method. False when it takes none.
    bool send(QInputMethodEvent &event)
    {
        QObject *focus = QGuiApplication::focusObject();
        if (!focus)
            return false;
        QInputMethodQueryEvent query(Qt::ImEnabled);
        QCoreApplication::sendEvent(focus, &query);
        if (!query.value(Qt::ImEnabled).toBool())
            return false;
        QCoreApplication::sendEvent(focus, &event);
        h.processEvents();
        return true;
    }
    // What the engine shows while composing, its cursor at the end; underlined
    // as engines draw it, or drawn as plain text (a format with nothing set).
    void preedit(const QString &shown, bool underlined = true)
    {
        QTextCharFormat format;
        if (underlined)
            format.setFontUnderline(true);
        const QList<QInputMethodEvent::Attribute> attributes{
            {QInputMethodEvent::TextFormat, 0, int(shown.size()), format},
            {QInputMethodEvent::Cursor, int(shown.size()), 1, QVariant()}};
        QInputMethodEvent event(shown, attributes);
        send(event);
    }
    // The engine's commit, replacing `length` units from `from` (relative to
    // the cursor) as it does when it mends what it committed before.
    void commit(const QString &text, int from = 0, int length = 0)
    {
        QInputMethodEvent event;
        event.setCommitString(text, from, length);
        send(event);
    }
    // The letters one by one, as they are typed.
    void compose(const QString &letters)
    {
        for (qsizetype i = 1; i <= letters.size(); ++i)
            preedit(letters.left(i));
    }
    // A whole text typed and chosen: its letters composed, then committed.
    void type(const QString &text)
    {
        compose(QStringLiteral("zi"));
        commit(text);
    }
    // Another field of the form, filled as a person fills it: a tap, then the
    // text typed (through the engine, or as keys where it takes no engine).
    void put(const QString &name, const QString &text)
    {
        if (!tap(name))
            return;
        clear();
        QObject *focus = QGuiApplication::focusObject();
        QInputMethodQueryEvent query(Qt::ImEnabled);
        if (focus)
            QCoreApplication::sendEvent(focus, &query);
        if (query.value(Qt::ImEnabled).toBool())
            type(text);
        else
            for (const QChar c : text)
                QTest::keyClick(WindowPointer::handle(), c.toLatin1());
        road.settle();
    }

    // Every form field of every request sent from the `from`th on.
    QStringList valuesSince(qsizetype from) const
    {
        QStringList out;
        const QList<FakeBackend::Request> requests = fb.requests();
        for (qsizetype i = from; i < requests.size(); ++i)
            for (const auto &[key, value] : requests.at(i).fields)
                out << QStringLiteral("%1 %2=%3").arg(requests.at(i).path, key, value);
        return out;
    }

    // Where the sends a check reads begin: the requests and kit calls so far.
    struct Mark
    {
        qsizetype requests = 0;
        qsizetype calls = 0;
    };
    Mark mark() const { return {fb.requests().size(), KitJournal::entries().size()}; }

    // What every send since `from` carries under the row's key: one value
    // per request or kit call, none when nothing was sent.
    QStringList carriedSince(const Sends &sends, Mark from) const
    {
        QStringList out;
        if (sends.where == QLatin1String(kInTheField)) {
            out << textOf(field());
        } else if (sends.where.startsWith(QLatin1Char('/'))) {
            for (const FakeBackend::Request &request : fb.requests().mid(from.requests))
                if (request.path == sends.where)
                    out << (request.hasField(sends.key) ? request.field(sends.key)
                                                        : QStringLiteral("<no %1>").arg(sends.key));
        } else {
            for (const KitJournal::Entry &entry : KitJournal::entries().mid(from.calls)) {
                if (entry.kit + QLatin1Char('.') + entry.call != sends.where)
                    continue;
                if (entry.args.contains(sends.key))
                    out << entry.args.value(sends.key).toString();
                else if (entry.kit == QLatin1String("messaging") && entry.call == QLatin1String("send"))
                    out << sentText(entry.args.value("chatter").toString(),
                                    entry.args.value("messageId").toString());
                else
                    out << QStringLiteral("<no %1>").arg(sends.key);
            }
        }
        return out;
    }

    // The text of a message the messaging kit was handed, as it holds it.
    static QString sentText(const QString &chatter, const QString &messageId)
    {
        for (const ChatMessage &m :
             Kits::messaging().messages(chatter, -1, std::numeric_limits<qint64>::max()))
            if (m.messageId == messageId)
                return m.bodies.isEmpty() ? QStringLiteral("<no body>") : m.bodies.first().text;
        return QStringLiteral("<message %1 not kept>").arg(messageId);
    }

    // A picture from the album, as a person adds one: the add button, the
    // sheet's album choice, and its upload answered.
    void addPicture(const QString &addButton)
    {
        if (!tap(addButton))
            return;
        const QList<ActionSheet *> sheets = ActionSheet::visibleSheets();
        QPushButton *album = nullptr;
        if (!sheets.isEmpty())
            for (QPushButton *button : sheets.last()->findChildren<QPushButton *>())
                if (button->text() == QStringLiteral("从相册选择"))
                    album = button;
        if (!album) {
            problems << QStringLiteral("%1 offered no album").arg(addButton);
            return;
        }
        tap(album->objectName());
    }

    // Everything the preferences hold, as they would be written.
    static QString storedText()
    {
        Preferences &prefs = Preferences::standardUserDefaults();
        QVariantMap values;
        for (const QString &key : prefs.allKeys())
            values.insert(key, prefs.objectForKey(key));
        return QString::fromUtf8(Preferences::fileFromValues(values));
    }

private:
    const TextField &m_row;
};

// --- roads and fills

ViewController *push(Typing &t, ViewController *screen)
{
    return t.road.push(screen);
}

// A screen its opener makes with nothing to set.
template <typename Screen> ViewController *screen(Typing &t)
{
    return push(t, new Screen);
}

ViewController *passwordChange(Typing &t)
{
    return push(t, new IndefyPassWordViewController);
}

ViewController *loginScreen(Typing &t)
{
    return t.road.front();
}

ViewController *registration(Typing &t)
{
    return push(t, new RegisterViewController);
}

ViewController *passwordReset(Typing &t)
{
    return push(t, new ForgetPasswordViewController);
}

ViewController *profileEditor(Typing &t)
{
    auto *editor = new InfefyPersonalViewController;
    editor->setPushImageArray({t.fb.baseUrl() + "/pictures/avatar_10001.png", QString("")});
    editor->setSelectedHeadImg(QStringLiteral("1"));
    return push(t, editor);
}

ViewController *profileCompletion(Typing &t)
{
    auto *completion = new IndifyFileViewController;
    completion->setUserid(QStringLiteral("10001"));
    return push(t, completion);
}

ViewController *comment(Typing &t)
{
    auto *screen = new WriteCommentViewController;
    screen->setShowID(QStringLiteral("501"));
    return push(t, screen);
}

ViewController *merchantList(Typing &t)
{
    auto *list = new BusinessListViewController;
    list->setTitleStr(QStringLiteral("美食"));
    list->setTypeStr(QStringLiteral("list"));
    return push(t, list);
}

ViewController *packagePurchase(Typing &t)
{
    auto *confirm = new ConfirmPayViewController;
    confirm->setBusinessName(QStringLiteral("小城咖啡"));
    confirm->setDic({{"name", "双人下午茶"}, {"price", "68"}, {"business", "202"}});
    return push(t, confirm);
}

ViewController *recharge(Typing &t)
{
    auto *screen = new CardCenterViewController;
    screen->setVekMoney(QStringLiteral("5000"));
    return push(t, screen);
}

ViewController *transfer(Typing &t)
{
    auto *screen = new TransferPaymentViewController;
    screen->setBusinessName(QStringLiteral("小城咖啡"));
    screen->setBusinessId(202);
    return push(t, screen);
}

ViewController *scanToPay(Typing &t)
{
    auto *pay = new ScanPaymentViewController;
    pay->setCodeStr(QStringLiteral("#ORDER:20261213001,3001,金华老街小吃,x,1200"));
    return push(t, pay);
}

ViewController *chat(Typing &t)
{
    auto *screen = new ChatViewController(QStringLiteral("korvel10002"), false);
    screen->setTitle(QStringLiteral("苏晴"));
    return push(t, screen);
}

// A stranger's page, its "加为好友" tapped: the request's alert asks for a word.
ViewController *friendRequest(Typing &t)
{
    auto *page = new LookFileViewController;
    page->setIdStr(QStringLiteral("10002"));
    page->setUserType(QStringLiteral("usertype"));
    page->setType(QStringLiteral("haoyou"));
    page->setBuddyName(QStringLiteral("korvel10002"));
    push(t, page);
    t.tap(QStringLiteral("bottomButton2"));
    return t.h.alerts().isEmpty() ? nullptr : t.road.front();
}

// The login screen empties its password whenever the phone is edited, so a
// person types the password after the phone: the tap on the password field
// is the one that meets the word.
void sendLogin(Typing &t)
{
    t.put(QStringLiteral("passwordField"), QStringLiteral("abc123"));
    t.tap(QStringLiteral("loginButton"));
}

// The SMS code the fake back end sends for registration and for a password reset.
const QString kRegistrationCode = QStringLiteral("246813");
const QString kResetCode = QStringLiteral("135790");

// A form that sends an SMS code: the phone, the code asked for and typed as
// it came, the password twice; all but the field under test.
void fillCodeForm(Typing &t, const QString &code, const QString &except)
{
    if (except != QLatin1String("phoneField"))
        t.put(QStringLiteral("phoneField"), QStringLiteral("13812345678"));
    t.tap(QStringLiteral("identifyingButton"));
    const QList<QPair<QString, QString>> fields{
        {"codeField", code}, {"passwordField", "abc123"}, {"repeatPasswordField", "abc123"}};
    for (const auto &[name, text] : fields)
        if (name != except)
            t.put(name, text);
}

// A head picture, an interest and a gender; the birthday keeps the one the screen shows.
void fillCompletion(Typing &t)
{
    t.addPicture(QStringLiteral("addheadbutton"));
    t.tap(QStringLiteral("interest702"));
    t.tap(QStringLiteral("womanbutton"));
}

// A recharge is signed with the merchant's key, which the machine's settings hold.
void fillRecharge(Typing &)
{
    const TestRsaKey merchant;
    Settings::instance().set(KitSettings::PaymentSigningKey, QString::fromLatin1(merchant.pkcs8Base64()));
}

void fillJoin(Typing &t, const QString &except)
{
    const QList<QPair<QString, QString>> fields{{"nameField", "小城咖啡"},
                                                {"contactField", "林小雨"},
                                                {"phoneField", "13812345678"},
                                                {"textview", "想加盟，周末都在店里"}};
    for (const auto &[name, text] : fields)
        if (name != except)
            t.put(name, text);
}

// Fifteen characters, the fewest feedback takes.
const QString kFifteen = QStringLiteral("这个应用很好用但是希望更快一点");

const QList<TextField> kFields{
    // Nobody logged in.
    field("login: phone", false, loginScreen, "phoneField", Takes::Digits, {"passwordField", "loginButton"},
          sends("/app/new/login.html", "phone"), {}, {}, sendLogin),
    field("login: password", false, loginScreen, "passwordField", Takes::Hidden),
    field("registration: phone", false, registration, "phoneField", Takes::Digits, {"identifyingButton"},
          sends("/app/sendRegistMessage.html", "phone")),
    field("registration: code", false, registration, "codeField", Takes::Digits, {"rightBarbutton"},
          sends("/app/regiest.html", "code", kRegistrationCode),
          [](Typing &t) { fillCodeForm(t, kRegistrationCode, "codeField"); }),
    field("registration: password", false, registration, "passwordField", Takes::Hidden),
    field("registration: password again", false, registration, "repeatPasswordField", Takes::Hidden),
    field("registration: inviter", false, registration, "inviterField", Takes::Digits, {"rightBarbutton"},
          sends("/app/regiest.html", "recommendUser", "13987654321"),
          [](Typing &t) { fillCodeForm(t, kRegistrationCode, QString()); }),
    field("password reset: phone", false, passwordReset, "phoneField", Takes::Digits, {"identifyingButton"},
          sends("/app/sendMessage.html", "phone")),
    field("password reset: code", false, passwordReset, "codeField", Takes::Digits, {"rightBarbutton"},
          sends("/app/retrievePassword.html", "code", kResetCode),
          [](Typing &t) { fillCodeForm(t, kResetCode, "codeField"); }),
    field("password reset: password", false, passwordReset, "passwordField", Takes::Hidden),
    field("password reset: password again", false, passwordReset, "repeatPasswordField", Takes::Hidden),
    // The member's own.
    field("profile completion: nickname", true, profileCompletion, "textFile", Takes::Words,
          {"completeButton"}, sends("/app/new/completion.html", "name"), fillCompletion,
          QStringLiteral("一二三四五六七")),
    field("profile editor: nickname", true, profileEditor, "nickFiled", Takes::Words, {"submitButton"},
          sends("/app/new/member/editMember.html", "name"), {}, QStringLiteral("一二三四五六七")),
    field("profile editor: signature", true, profileEditor, "detailField100", Takes::Words, {"submitButton"},
          sends("/app/new/member/editMember.html", "signature")),
    field("profile editor: star sign", true, profileEditor, "detailField101", Takes::Words, {"submitButton"},
          sends("/app/new/member/editMember.html", "Constellation")),
    field("profile editor: home town", true, profileEditor, "detailField104", Takes::Words, {"submitButton"},
          sends("/app/new/member/editMember.html", "home")),
    field("profile editor: interests", true, profileEditor, "detailField105", Takes::Words, {"submitButton"},
          sends("/app/new/member/editMember.html", "interest")),
    field("profile editor: haunts", true, profileEditor, "detailField106", Takes::Words, {"submitButton"},
          sends("/app/new/member/editMember.html", "visits")),
    field("profile editor: about", true, profileEditor, "detailField107", Takes::Words, {"submitButton"},
          sends("/app/new/member/editMember.html", "personageExplain")),
    field("password change: old", true, passwordChange, "oldPasswordField", Takes::Hidden),
    field("password change: new", true, passwordChange, "newPasswordField", Takes::Hidden),
    field("password change: again", true, passwordChange, "repeatPasswordField", Takes::Hidden),
    // Feedback takes fifteen characters at least: the word makes sixteen.
    field("feedback", true, screen<IdeaViewController>, "ideaTextView", Takes::Words, {"rigjtButtom"},
          sends("/app/feedback.html", "content", kFifteen + QStringLiteral("中"))),
    // The list is whole on screen and its search button sends nothing on.
    field("black list: search", true, screen<BlackListViewController>, "searchField", Takes::Words,
          {"searchButton"}, sends(kInTheField, "")),
    field("friend request", true, friendRequest, "alertTextField", Takes::Words, {"alertButton1"},
          sends("messaging.addBuddy", "message", {}, QStringLiteral("korvel10001：甲乙中"))),
    // The feed.
    field("comment", true, comment, "commentText", Takes::Words, {"sendComment"},
          sends("/app/pelmo/saveUserLeave.html", "content")),
    field(
        "publish", true, screen<PublishPelmoViewController>, "publishText", Takes::Words, {"normalButton"},
        sends("/app/new/member/addFromuMsg.html", "content"),
        [](Typing &t) { t.addPicture(QStringLiteral("addImageButton")); }, QString(139, QChar(0x4E2D))),
    // Merchants and coins.
    field("followed merchants: search", true, screen<FllowViewController>, "searchField", Takes::Words,
          {"searchButton"}, sends("/app/mssager/businessMessager.html", "value")),
    field("merchant list: search", true, merchantList, "searchTF", Takes::Words, {"searchButton"},
          sends("/app/new/business/findMainBusinessList.html", "value")),
    // Twelve packages at 68 yuan.
    field("package purchase: quantity", true, packagePurchase, "numTF", Takes::Digits, {"immediateClick"},
          sends("/app/pay/directPay.html", "money", "12", "816.0")),
    field("recharge: amount", true, recharge, "amountField", Takes::Digits, {"comfybutton"},
          sends("payment.pay", "total_fee", "128"), fillRecharge),
    field("coin transfer: amount", true, transfer, "textFiled", Takes::Digits, {"immediateBtnClick"},
          sends("/app/pay/directPay.html", "vek_money", "128")),
    // No more than the bill of 1200.
    field("scan-to-pay: amount", true, scanToPay, "amountField", Takes::Digits, {"payAction"},
          sends("/app/pay/scanCodePay.html", "vekMoney", "128")),
    field("merchant join: name", true, screen<SellJoinViewController>, "nameField", Takes::Words,
          {"rigjtButtom"}, sends("/app/new/business/join.html", "name"),
          [](Typing &t) { fillJoin(t, "nameField"); }),
    field("merchant join: contact", true, screen<SellJoinViewController>, "contactField", Takes::Words,
          {"rigjtButtom"}, sends("/app/new/business/join.html", "contact"),
          [](Typing &t) { fillJoin(t, "contactField"); }),
    field("merchant join: phone", true, screen<SellJoinViewController>, "phoneField", Takes::Digits,
          {"rigjtButtom"}, sends("/app/new/business/join.html", "phone"),
          [](Typing &t) { fillJoin(t, "phoneField"); }),
    field("merchant join: description", true, screen<SellJoinViewController>, "textview", Takes::Words,
          {"rigjtButtom"}, sends("/app/new/business/join.html", "description"),
          [](Typing &t) { fillJoin(t, "textview"); }),
    // Chat: the face panel's send key sends what the input holds.
    field("chat", true, chat, "inputTextView", Takes::Words, {"faceButton", "faceSendKey"},
          sends("messaging.send", "text")),
};

// Characters of more than one code unit, each committed across a limit.
const QList<QPair<const char *, QString>> kBoundaries{
    {"surrogate pair", QStringLiteral("😀")},
    {"skin tone", QStringLiteral("👍🏽")},
    {"joiner sequence", QStringLiteral("👨‍👩‍👧")},
    {"flag", QStringLiteral("🇨🇳")},
    {"keycap", QStringLiteral("1\uFE0F\u20E3")},
    {"combining mark", QStringLiteral("e\u0301")},
    {"two combining marks", QStringLiteral("a\u0308\u0301")},
};

// The screen a row is on.
QString screenOf(const TextField &row)
{
    return QString::fromUtf8(row.name).section(QStringLiteral(": "), 0, 0);
}

// The field's picture in the window, and where it lies there.
QImage pictureOf(AppHarness &h, QWidget *w, QRect *where)
{
    *where = Reach::visiblePart(w);
    return h.grab().copy(*where);
}

// A picture of a fault, under the build's test-output folder.
void savePicture(const QImage &picture, const QString &name)
{
    QDir().mkpath(QStringLiteral(KORVEL_TEST_OUTPUT_DIR));
    picture.save(QStringLiteral(KORVEL_TEST_OUTPUT_DIR "/typing-%1.png").arg(name));
}

// The rows of one check: every field but those the predicate leaves out.
void fieldRows(const std::function<bool(const TextField &)> &wanted)
{
    QTest::addColumn<int>("row");
    int rows = 0;
    for (int i = 0; i < kFields.size(); ++i)
        if (wanted(kFields.at(i))) {
            QTest::newRow(kFields.at(i).name) << i;
            ++rows;
        }
    // A check over no field would pass having checked nothing.
    QVERIFY2(rows > 0, "no field of the table is one this check takes");
}

bool composes(const TextField &row)
{
    return row.takes != Takes::Hidden;
}

} // namespace

class TypingSweepTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void committedTextArrivesWhole_data() { fieldRows(composes); }
    void committedTextArrivesWhole()
    {
        QFETCH(int, row);
        const TextField &field = kFields.at(row);
        const Sample s = sampleFor(field.takes);
        Typing t(field);
        QVERIFY2(t.open(), qPrintable(t.problems.join('\n')));
        QWidget *w = t.focusField();
        QVERIFY2(w, qPrintable(t.problems.join('\n')));
        t.clear();
        t.commit(s.before);
        QCOMPARE(textOf(w), s.before);
        // The cursor one character back: the word goes between.
        QTest::keyClick(WindowPointer::handle(), Qt::Key_Left);
        t.compose(s.letters);
        QCOMPARE(textOf(w), s.before);
        t.commit(s.word);
        const QString between = s.before.left(1) + s.word + s.before.mid(1);
        QCOMPARE(textOf(w), between);
        // The engine mends the end of its word: the part it names goes, whole.
        t.commit(s.replacement, -int(s.replaced.size()), int(s.replaced.size()));
        QString mended = s.word;
        mended.replace(mended.size() - s.replaced.size(), s.replaced.size(), s.replacement);
        QCOMPARE(textOf(w), s.before.left(1) + mended + s.before.mid(1));
    }

    void lettersActOnNothing_data() { fieldRows(composes); }
    void lettersActOnNothing()
    {
        QFETCH(int, row);
        const TextField &field = kFields.at(row);
        // At a limited field, the letters come one unit short of the limit.
        const QString before = field.nearLimit.isEmpty() ? sampleFor(field.takes).before : field.nearLimit;
        Typing t(field);
        QVERIFY2(t.open(), qPrintable(t.problems.join('\n')));
        QWidget *w = t.focusField();
        QVERIFY2(w, qPrintable(t.problems.join('\n')));
        t.clear();
        t.type(before);
        t.road.settle();
        // Every picture in: the window changes no more by itself.
        t.h.waitForAnswers();
        const qsizetype sent = t.fb.requests().size();
        const QStringList alerts = t.h.alertTexts();
        const QImage screen = t.h.grab();
        const QRect own = Reach::visiblePart(w);
        const QString letters = QStringLiteral("zhongwen");
        t.compose(letters);
        t.road.settle();
        t.h.waitForAnswers();
        QCOMPARE(textOf(w), before);
        QCOMPARE(t.h.alertTexts(), alerts);
        for (const QString &value : t.valuesSince(sent))
            QVERIFY2(!value.contains(QStringLiteral("zhon")), qPrintable("sent: " + value));
        QVERIFY(!Typing::storedText().contains(QStringLiteral("zhon")));
        // Nothing outside the field shows them: no list searched, no count, no
        // label. The clear buttons of fields fade in and out on a clock of
        // their own; what they show is not the letters'.
        QList<QRect> masked{own};
        for (QLineEdit *line : Window::shared().findChildren<QLineEdit *>())
            for (QToolButton *button : line->findChildren<QToolButton *>())
                masked << Reach::visiblePart(button);
        QImage after = t.h.grab();
        QImage was = screen;
        for (QImage *picture : {&after, &was}) {
            QPainter blank(picture);
            for (const QRect &part : masked)
                blank.fillRect(part, Qt::black);
        }
        if (after != was) {
            savePicture(was, QStringLiteral("letters-before-%1").arg(row));
            savePicture(after, QStringLiteral("letters-after-%1").arg(row));
        }
        QVERIFY2(after == was, "the window outside the field changed while letters were being composed");
    }

    void tapSendsTheWholeWord_data()
    {
        fieldRows([](const TextField &f) { return composes(f) && !f.submit.isEmpty(); });
    }
    void tapSendsTheWholeWord()
    {
        QFETCH(int, row);
        const TextField &field = kFields.at(row);
        const QString whole = !field.sends.text.isEmpty()    ? field.sends.text
                              : field.takes == Takes::Digits ? QStringLiteral("13812345678")
                                                             : QStringLiteral("甲乙中");
        const QString typed = whole.chopped(1);
        const QString word = whole.right(1);
        const QString carried = field.sends.carried.isEmpty() ? whole : field.sends.carried;
        Typing t(field);
        QVERIFY2(t.open(), qPrintable(t.problems.join('\n')));
        if (field.fill)
            field.fill(t);
        QVERIFY2(t.problems.isEmpty(), qPrintable(t.problems.join('\n')));
        QWidget *w = t.focusField();
        QVERIFY2(w, qPrintable(t.problems.join('\n')));
        t.clear();
        t.type(typed);
        QCOMPARE(textOf(w), typed);
        // The engine shows the word it will commit, still being composed.
        t.compose(QStringLiteral("zhong"));
        t.preedit(word);
        const Typing::Mark mark = t.mark();
        if (field.send)
            field.send(t);
        else
            for (const QString &control : field.submit)
                t.tap(control);
        QVERIFY2(t.problems.isEmpty(), qPrintable(t.problems.join('\n')));
        for (const QString &value : t.valuesSince(mark.requests))
            QVERIFY2(!value.contains(QStringLiteral("zhong")), qPrintable("sent: " + value));
        // The send happened, and carries the word: a form refused for want of
        // it, or sent without it, fails alike.
        const QStringList sent = t.carriedSince(field.sends, mark);
        QVERIFY2(!sent.isEmpty(), qPrintable(QStringLiteral("nothing sent to %1; alerts: %2")
                                                 .arg(field.sends.where, t.h.alertTexts().join(" / "))));
        const QString where = QStringList{field.sends.where, field.sends.key}.join(' ').trimmed();
        for (const QString &value : sent)
            QVERIFY2(value == carried,
                     qPrintable(QStringLiteral("%1 carried %2, not %3").arg(where, value, carried)));
    }

    void nothingDrawnUnderAWord_data() { fieldRows(composes); }
    void nothingDrawnUnderAWord()
    {
        QFETCH(int, row);
        const TextField &field = kFields.at(row);
        const QString letters = field.takes == Takes::Digits ? QStringLiteral("12") : QStringLiteral("zhong");
        Typing t(field);
        QVERIFY2(t.open(), qPrintable(t.problems.join('\n')));
        QWidget *w = t.focusField();
        QVERIFY2(w, qPrintable(t.problems.join('\n')));
        t.clear();
        t.road.settle();
        // The letters composed, drawn plain, then the same letters committed.
        t.preedit(letters, false);
        QRect where;
        const QImage composing = pictureOf(t.h, w, &where);
        t.commit(letters);
        QCOMPARE(textOf(w), letters);
        QRect committedWhere;
        QImage committed = pictureOf(t.h, w, &committedWhere);
        QCOMPARE(committedWhere, where);
        // A field's own buttons that come with a text (its clear button) are not the question.
        QImage composingCompared = composing;
        for (QWidget *child : w->findChildren<QWidget *>()) {
            if (!child->isVisible() || child == w->focusProxy() ||
                (qobject_cast<QAbstractScrollArea *>(w) &&
                 child == static_cast<QAbstractScrollArea *>(w)->viewport()))
                continue;
            const QRect part = Reach::visiblePart(child).translated(-where.topLeft());
            QPainter a(&committed);
            a.fillRect(part, Qt::black);
            QPainter b(&composingCompared);
            b.fillRect(part, Qt::black);
        }
        if (composingCompared != committed) {
            savePicture(composing, QStringLiteral("composing-%1").arg(row));
            savePicture(committed, QStringLiteral("committed-%1").arg(row));
        }
        QVERIFY2(
            composingCompared == committed,
            "the field draws something more under a word being composed than under the same letters typed");
    }

    void limitKeepsWholeCharacters_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("character");
        for (int i = 0; i < kFields.size(); ++i)
            if (!kFields.at(i).nearLimit.isEmpty())
                for (const auto &[name, text] : kBoundaries)
                    QTest::addRow("%s, %s", kFields.at(i).name, name) << i << text;
    }
    void limitKeepsWholeCharacters()
    {
        QFETCH(int, row);
        QFETCH(QString, character);
        const TextField &field = kFields.at(row);
        const QString whole = field.nearLimit + character;
        Typing t(field);
        QVERIFY2(t.open(), qPrintable(t.problems.join('\n')));
        QWidget *w = t.focusField();
        QVERIFY2(w, qPrintable(t.problems.join('\n')));
        t.clear();
        t.type(field.nearLimit);
        t.type(character);
        t.road.settle();
        const QString held = textOf(w);
        QVERIFY2(
            isWholeStart(held, whole) && !hasLoneSurrogate(held),
            qPrintable(
                QStringLiteral("the field holds %1").arg(QString::fromLatin1(held.toUtf8().toHex(' ')))));
        // Alerts a limit raises go as a person closes them; then the form is sent.
        while (!t.h.alerts().isEmpty())
            t.h.alerts().last()->dismissWithClickedButtonIndex(0);
        t.road.settle();
        const qsizetype sent = t.fb.requests().size();
        for (const QString &control : field.submit)
            t.tap(control);
        for (const FakeBackend::Request &request : t.fb.requests().mid(sent))
            for (const auto &[key, value] : request.fields) {
                QVERIFY2(!hasLoneSurrogate(value),
                         qPrintable(QStringLiteral("%1 sent half a character").arg(key)));
                if (value.startsWith(field.nearLimit))
                    QVERIFY2(isWholeStart(value, whole),
                             qPrintable(QStringLiteral("%1 sent a cut character").arg(key)));
            }
    }

    void cursorRectangleInField_data() { fieldRows(composes); }
    void cursorRectangleInField()
    {
        QFETCH(int, row);
        const TextField &field = kFields.at(row);
        Typing t(field);
        QVERIFY2(t.open(), qPrintable(t.problems.join('\n')));
        QWidget *w = t.focusField();
        QVERIFY2(w, qPrintable(t.problems.join('\n')));
        t.compose(QStringLiteral("zhong"));
        // Where the engine opens its candidates: the cursor, in the field's window.
        auto checkCursor = [&](const char *when) {
            const QRectF cursor = QGuiApplication::inputMethod()->cursorRectangle();
            const QRect shown = Reach::visiblePart(w);
            const bool inside = cursor.center().x() >= shown.left() &&
                                cursor.center().x() <= shown.right() + 1 && cursor.top() >= shown.top() &&
                                cursor.bottom() <= shown.bottom() + 1;
            QVERIFY2(
                inside,
                qPrintable(
                    QStringLiteral(
                        "%1: the cursor at (%2, %3, %4x%5) outside the field's visible part (%6, %7, %8x%9)")
                        .arg(QString::fromLatin1(when))
                        .arg(cursor.x())
                        .arg(cursor.y())
                        .arg(cursor.width())
                        .arg(cursor.height())
                        .arg(shown.x())
                        .arg(shown.y())
                        .arg(shown.width())
                        .arg(shown.height())));
        };
        checkCursor("as the field took the focus");
        // The form scrolled under the wheel (a drag on it would take the focus
        // from the field), the field still whole in sight; the engine composes on.
        QAbstractScrollArea *area = DragScroll::areaFor(w);
        QPoint handle;
        if (!area || area->verticalScrollBar()->maximum() == 0 || !Reach::handleOf(area, &handle))
            return;
        const QScrollBar *bar = area->verticalScrollBar();
        bool scrolled = false;
        for (const int notch : {-120, 120}) {
            const int offset = bar->value();
            WindowPointer::wheel(handle, notch);
            t.h.processEvents();
            if (bar->value() == offset)
                continue;
            if (Reach::visiblePart(w) == Reach::ownPart(w)) {
                scrolled = true;
                break;
            }
            WindowPointer::wheel(handle, -notch);
            t.h.processEvents();
        }
        if (!scrolled)
            return;
        QCOMPARE(QGuiApplication::focusObject(), w);
        t.compose(QStringLiteral("wen"));
        checkCursor("after the form scrolled");
    }

    void everyFieldListed_data()
    {
        QTest::addColumn<int>("row");
        QStringList screens;
        for (int i = 0; i < kFields.size(); ++i)
            if (!screens.contains(screenOf(kFields.at(i)))) {
                screens << screenOf(kFields.at(i));
                QTest::newRow(qPrintable(screens.last())) << i;
            }
    }
    void everyFieldListed()
    {
        QFETCH(int, row);
        const TextField &first = kFields.at(row);
        QStringList listed;
        for (const TextField &f : kFields)
            if (screenOf(f) == screenOf(first))
                listed << QString::fromLatin1(f.field);
        Typing t(first);
        QVERIFY2(t.open(), qPrintable(t.problems.join('\n')));
        QStringList missing;
        QStringList seen;
        for (QWidget *w : Window::shared().findChildren<QWidget *>()) {
            if (!isTextField(w) || !w->isVisible() || !w->isEnabled() || !Window::shared().isInFront(w) ||
                Reach::hiddenUnder(w))
                continue;
            seen << w->objectName();
            if (!listed.contains(w->objectName()))
                missing << QStringLiteral("%1 (%2)").arg(w->objectName(), Reach::describe(w));
        }
        // A walk that met no field of the screen proves nothing: the row's own
        // field, which the road just opened, must be among those it met.
        QVERIFY2(seen.contains(QString::fromLatin1(first.field)),
                 qPrintable(QStringLiteral("the walk met no field \"%1\" on %2 (met: %3)")
                                .arg(QString::fromLatin1(first.field), screenOf(first), seen.join(", "))));
        QVERIFY2(missing.isEmpty(), qPrintable("fields not in the table: " + missing.join(", ")));
    }
};

KORVEL_TEST_MAIN(TypingSweepTest)
#include "tst_typing_sweep.moc"
