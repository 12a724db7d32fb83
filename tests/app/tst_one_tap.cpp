// One tap, one action: every control that earns or spends coins, spends money
// or creates something, tapped twice through the window 150 ms apart as a
// hurried finger does, sends its request once, whether the answer comes before
// the second tap or long after it. The screens' toasts stay what they were, and
// a refused or failed request leaves the control to be tapped again.

#include "account/AccountSteps.h"
#include "feed/FeedSteps.h"
#include "support/RowReach.h"
#include "support/TestMain.h"
#include "support/TestRsaKey.h"
#include "support/WindowPointer.h"

#include "account/IdeaViewController.h"
#include "account/IndifyFileViewController.h"
#include "account/LookFileViewController.h"
#include "account/RegisterViewController.h"
#include "account/UserInfoController.h"
#include "app/OneTap.h"
#include "app/PresentAlert.h"
#include "chat/ChatViewController.h"
#include "chat/DXMessageToolBar.h"
#include "chat/XHMessageTextView.h"
#include "commerce/BusinessDetailViewController.h"
#include "commerce/CardCenterViewController.h"
#include "commerce/PackageDetailViewController.h"
#include "commerce/ScanPaymentViewController.h"
#include "commerce/SellJoinViewController.h"
#include "commerce/TransferPaymentViewController.h"
#include "feed/PQHeadView.h"
#include "feed/PQModel.h"
#include "feed/PQTextViewController.h"
#include "feed/PublishPelmoViewController.h"
#include "feed/WriteCommentViewController.h"
#include "feed/unopened/PelmoTextViewController.h"
#include "home/ActivityDetailController.h"
#include "home/Advertisingontroller.h"
#include "home/AnswerViewController.h"
#include "home/TaskCenterViewController.h"
#include "home/unopened/GameDetailViewController.h"
#include "kits/KitSettings.h"
#include "net/BVNetworkHandler.h"
#include "net/NetworkError.h"
#include "platform/ActionSheet.h"
#include "platform/GestureRecognizer.h"
#include "platform/ImagePicker.h"
#include "platform/NavigationController.h"
#include "platform/ProgressHud.h"
#include "platform/ViewAnimation.h"
#include "platform/Window.h"

#include <QGuiApplication>
#include <QJsonDocument>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleHints>
#include <functional>

namespace {

const QString kMe = QStringLiteral("10001");
const QString kOther = QStringLiteral("10002");
constexpr int kSettle = PresentAlert::kAnimationMSecs + ViewAnimation::kFrameMs;
// A slow answer is held this long (real time): far past the second tap.
constexpr int kSlowAnswerMs = 1500;

const QString kPayPath = QStringLiteral("/app/pay/directPay.html");
const QString kOrderPath = QStringLiteral("/app/order/createPayOrder.html");
const QString kScanPayPath = QStringLiteral("/app/pay/scanCodePay.html");
const QString kCommentPath = QStringLiteral("/app/pelmo/saveUserLeave.html");
const QString kPostPath = QStringLiteral("/app/new/member/addFromuMsg.html");
const QString kLovePath = QStringLiteral("/app/member/giveLove.html");
const QString kTreadPath = QStringLiteral("/app/member/giveTread.html");
const QString kGiftPath = QStringLiteral("/app/member/addGiveGift.html");
const QString kReportPath = QStringLiteral("/app/member/addFromuOperate.html");
const QString kFollowPath = QStringLiteral("/app/new/member/attentionMember.html");
const QString kBlackListPath = QStringLiteral("/app/member/addBackList.html");
const QString kFollowMerchantPath = QStringLiteral("/app/member/attentionBusiness.html");
const QString kRegistPath = QStringLiteral("/app/regiest.html");
const QString kCodePath = QStringLiteral("/app/sendRegistMessage.html");
const QString kCompletePath = QStringLiteral("/app/new/completion.html");
const QString kJoinPath = QStringLiteral("/app/new/business/join.html");
const QString kFeedbackPath = QStringLiteral("/app/feedback.html");
const QString kUploadPath = QStringLiteral("/app/member/upload.html");
const QString kMemberPath = QStringLiteral("/app/new/member/memberDetails.html");
const QString kTaskOverPath = QStringLiteral("/app/member/taskOver.html");
const QString kAskListPath = QStringLiteral("/app/member/taskAskList.html");
const QString kAnswerPath = QStringLiteral("/app/memner/answer.html");
const QString kGamePath = QStringLiteral("/app/member/game.html");
const QString kActivityPath = QStringLiteral("/app/business/findActivityDetial.html");

// The member 10001 with coins to spend and a key to sign recharge orders; the
// screens go over the login screen, as the screen tests of each subsystem put
// them.
struct World : AccountApp
{
    explicit World(const QString &signingKey)
    {
        prefs().setObject(kMe, "USERID");
        prefs().setObject(QStringLiteral("128600"), "VEKCURRENCY");
        prefs().setObject(fb.baseUrl() + QStringLiteral("/pictures/avatar_10001.png"), "IMAGEHEAD");
        Settings::instance().set(KitSettings::PaymentSigningKey, signingKey);
        boot();
    }

    NavigationController *nav() const
    {
        return qobject_cast<NavigationController *>(Window::shared().rootViewController());
    }
    template <typename T = QWidget> T *find(const QString &name) const { return h.find<T>(name); }

    // Pushes the screen and lets its first requests be answered.
    template <typename T> T *push(T *screen)
    {
        nav()->pushViewController(screen, false);
        settle();
        idle();
        return screen;
    }
    // The loading indicator of the requests.
    bool loading() const
    {
        for (ProgressHud *hud : h.huds())
            if (hud->objectName() == QStringLiteral("globalIndicator"))
                return true;
        return false;
    }
    // Nothing in flight and no loading indicator left.
    bool idle()
    {
        return h.waitForRequestsToEnd() && h.waitUntil([&] {
            h.advance(0);
            return !loading() && BVNetworkHandler::sharedInstance().networkItems().isEmpty();
        });
    }
    bool inFlight() const { return !BVNetworkHandler::sharedInstance().networkItems().isEmpty(); }
    // The toasts on the window, without the loading indicator.
    QStringList shownToasts() const
    {
        QStringList out;
        for (ProgressHud *hud : h.huds())
            if (hud->objectName() == QStringLiteral("toast"))
                out.append(hud->labelText());
        return out;
    }
    // A step of the way to the control: a click, as the harness clicks.
    bool press(const QString &nameOrText) { return h.tap(nameOrText); }
    void write(QWidget *field, const QString &text)
    {
        if (auto *edit = qobject_cast<QLineEdit *>(field))
            edit->clear();
        if (auto *edit = qobject_cast<QPlainTextEdit *>(field))
            edit->clear();
        h.type(field, text);
    }
    void write(const QString &name, const QString &text) { write(find(name), text); }

    // Picks a picture through the add button and its sheet; waits for its upload.
    bool pickPicture(const QString &addButton)
    {
        QImage image(600, 400, QImage::Format_RGB32);
        image.fill(QColor(200, 120, 40));
        ImagePicker::setProvider([image](ImagePicker *p) { p->finishWithImage(image); });
        const int before = int(fb.requestsFor(kUploadPath).size());
        if (!press(addButton) || ActionSheet::visibleSheets().isEmpty())
            return false;
        ActionSheet *sheet = ActionSheet::visibleSheets().last();
        sheet->dismissWithClickedButtonIndex(
            int(sheet->buttonTitles().indexOf(QStringLiteral("从相册选择"))));
        return h.waitUntil([&] { return fb.requestsFor(kUploadPath).size() > before; }) && idle();
    }

    // The confirm alert once it has opened: its "确定" is what a double tap hits.
    QWidget *confirmButton()
    {
        h.advance(kSettle);
        const QList<PresentAlert *> alerts = PresentAlert::visibleAlerts();
        return alerts.size() == 1 ? alerts.first()->sureBtn() : nullptr;
    }

    // Post 501 by 王晓燕, as the feed lists it.
    PQTextViewController *openPost()
    {
        const PQModel item = PQModel::pqModel(feed::listedPostRow(fb, 501));
        auto *post = new PQTextViewController;
        post->setPqItem(item);
        post->setPqId(item.pqId());
        return push(post);
    }

    // The member details answer about kOther; without a relation the member
    // page offers the black list instead of a friend request.
    void answerMember(bool withRelation = true)
    {
        QVariantMap answer = QJsonDocument::fromJson(fb.answerFor(kMemberPath)).toVariant().toMap();
        QVariantMap data = answer.value("data").toMap();
        QVariantMap member = data.value("member").toMap();
        member.insert("id", kOther.toLongLong());
        if (!withRelation)
            member.remove("relation");
        data.insert("member", member);
        answer.insert("data", data);
        fb.setAnswer(kMemberPath, answer);
    }
    LookFileViewController *openMemberPage(bool withRelation = true)
    {
        answerMember(withRelation);
        auto *page = new LookFileViewController;
        page->setIdStr(kOther);
        page->setUserType(QStringLiteral("usertype"));
        page->setBuddyName(QStringLiteral("korvel") + kOther);
        return push(page);
    }
    UserInfoController *openFeedMemberPage()
    {
        answerMember();
        auto *page = new UserInfoController;
        page->setTitleStr(QStringLiteral("陈阿明"));
        page->setUserID(kOther);
        return push(page);
    }
    // The activity page of the fixture world's activity, its game to join.
    QWidget *openActivity(const QString &id)
    {
        auto *page = new ActivityDetailController;
        page->setActivityId(id);
        push(page);
        return h.waitUntil([&] { return !fb.requestsFor(kActivityPath).isEmpty(); }) && idle()
                   ? find("joinBtn")
                   : nullptr;
    }
    // The gift picker's third gift, given: the confirm's "确定" is left.
    QWidget *pickGift()
    {
        settle();
        if (!press(QStringLiteral("giftItem2")) || !press(QStringLiteral("giveButton")))
            return nullptr;
        return confirmButton();
    }
};

// What becomes of the control once the answer is in.
enum class After
{
    NotChecked, // it goes with its screen, its alert or its panel
    Taken,      // its screen stays a while: it takes no tap
    Live,       // it now does something else (follow has become unfollow)
};

struct Row
{
    const char *name;
    // The request the back end must see once; empty for work a kit does alone.
    QString path;
    // The kit's call that must be made once, where a kit does the work.
    QString kitCall;
    // The toasts once the answer is in, in order; not checked when empty.
    QStringList toasts;
    After after;
    // Opens the screen and fills it in; returns the control a double tap hits.
    std::function<QWidget *(World &)> open;
};

const QList<Row> &rows()
{
    static const QList<Row> table{
        {"package purchase",
         kPayPath,
         {},
         {"支付成功"},
         After::Taken,
         [](World &w) -> QWidget * {
             auto *package = new PackageDetailViewController;
             package->setDic({{"name", "双人下午茶套餐"}, {"price", "10"}, {"business", "202"}});
             package->setBusinessName(QStringLiteral("小城咖啡"));
             w.push(package);
             if (!w.press("payBtn"))
                 return nullptr;
             w.settle();
             return w.find("immediateClick");
         }},
        {"transfer",
         kPayPath,
         {},
         {"支付成功"},
         After::NotChecked,
         [](World &w) -> QWidget * {
             auto *transfer = new TransferPaymentViewController;
             transfer->setBusinessName(QStringLiteral("小城咖啡"));
             transfer->setBusinessId(202);
             w.push(transfer);
             w.write("textFiled", QStringLiteral("30000"));
             return w.find("immediateBtnClick");
         }},
        {"recharge",
         kOrderPath,
         "payment.pay",
         {},
         After::Taken,
         [](World &w) -> QWidget * {
             auto *recharge = new CardCenterViewController;
             recharge->setVekMoney(QStringLiteral("128600"));
             w.push(recharge);
             w.write(recharge->amountField(), QStringLiteral("12.5"));
             return w.find("comfybutton");
         }},
        {"scan-to-pay",
         kScanPayPath,
         {},
         {"支付成功!"},
         After::NotChecked,
         [](World &w) -> QWidget * {
             auto *pay = new ScanPaymentViewController;
             pay->setCodeStr(QStringLiteral("#ORDER:88,12,Shop,x,500"));
             w.push(pay);
             w.write(pay->amountField(), QStringLiteral("300"));
             return w.find("payAction");
         }},
        {"comment",
         kCommentPath,
         {},
         {"评论成功"},
         After::Taken,
         [](World &w) -> QWidget * {
             w.openPost();
             if (!w.press("commentButton"))
                 return nullptr;
             w.settle();
             w.write("commentText", QStringLiteral("好图"));
             return w.find("sendComment");
         }},
        {"publish",
         kPostPath,
         {},
         {"恭喜你获得了\n500Vek币"},
         After::Taken,
         [](World &w) -> QWidget * {
             auto *publish = w.push(new PublishPelmoViewController);
             if (!w.pickPicture("addImageButton"))
                 return nullptr;
             w.write(publish->textView(), QStringLiteral("婺江边的晚霞"));
             return w.find("normalButton");
         }},
        {"heart",
         kLovePath,
         {},
         {"爱心送出成功，谢谢你的喜欢！"},
         After::NotChecked,
         [](World &w) -> QWidget * {
             PQTextViewController *post = w.openPost();
             if (!post->headView() || !w.h.tap(post->headView()->giveLoveBtn()))
                 return nullptr;
             return w.confirmButton();
         }},
        {"brick",
         kTreadPath,
         {},
         {"板砖已扔出，扣除100Vek币"},
         After::NotChecked,
         [](World &w) -> QWidget * {
             PQTextViewController *post = w.openPost();
             if (!post->headView() || !w.h.tap(post->headView()->giveTheadBtn()))
                 return nullptr;
             return w.confirmButton();
         }},
        {"gift on a post",
         kGiftPath,
         {},
         {"礼物赠送成功！"},
         After::NotChecked,
         [](World &w) -> QWidget * {
             w.openPost();
             return w.press("giftButton") ? w.pickGift() : nullptr;
         }},
        {"gift on a member page",
         kGiftPath,
         {},
         {"礼物赠送成功！"},
         After::NotChecked,
         [](World &w) -> QWidget * {
             w.openMemberPage();
             return w.press("giftButton") ? w.pickGift() : nullptr;
         }},
        {"gift on a member page from the feed",
         kGiftPath,
         {},
         {"礼物赠送成功！"},
         After::NotChecked,
         [](World &w) -> QWidget * {
             // The gifts are the page's last row: a person scrolls down to them.
             UserInfoController *page = w.openFeedMemberPage();
             if (!page || !RowReach::cell(w.h, page->tableView(), {0, 4}))
                 return nullptr;
             return w.press("sendGiftButton") ? w.pickGift() : nullptr;
         }},
        {"report",
         kReportPath,
         {},
         {},
         After::NotChecked,
         [](World &w) -> QWidget * {
             w.openPost();
             if (!w.press("reportButton") || !w.press("reportReason1"))
                 return nullptr;
             return w.find("reportSubmit");
         }},
        {"follow on a member page",
         kFollowPath,
         {},
         {"关注成功"},
         After::Taken,
         [](World &w) -> QWidget * {
             w.openMemberPage();
             return w.find("bottomButton0");
         }},
        {"follow on a member page from the feed",
         kFollowPath,
         {},
         {"关注成功"},
         After::Live,
         [](World &w) -> QWidget * {
             w.openFeedMemberPage();
             return w.find("followButton");
         }},
        {"follow a merchant",
         kFollowMerchantPath,
         {},
         {"关注商家成功"},
         After::Live,
         [](World &w) -> QWidget * {
             auto *merchant = new BusinessDetailViewController;
             merchant->setIdString(QStringLiteral("202"));
             merchant->setTaskType(QStringLiteral("98"));
             w.push(merchant);
             return w.find("followButton");
         }},
        {"black list",
         kBlackListPath,
         {},
         {"加入黑名单成功"},
         After::Taken,
         [](World &w) -> QWidget * {
             w.openMemberPage(false);
             return w.find("bottomButton2");
         }},
        {"friend request",
         {},
         "messaging.addBuddy",
         {},
         After::NotChecked,
         [](World &w) -> QWidget * {
             w.openMemberPage();
             if (!w.press("bottomButton2") || w.h.alerts().size() != 1)
                 return nullptr;
             return w.find("alertButton1");
         }},
        {"chat send",
         {},
         "messaging.send",
         {},
         After::NotChecked,
         [](World &w) -> QWidget * {
             auto *chat = new ChatViewController(QStringLiteral("korvel") + kOther, false);
             chat->setTitle(QStringLiteral("陈阿明"));
             w.push(chat);
             w.write(chat->chatToolBar()->inputTextView(), QStringLiteral("晚上见"));
             if (!w.h.tap(chat->chatToolBar()->faceButton()))
                 return nullptr;
             w.settle();
             return w.find("faceSendKey");
         }},
        {"sign-up",
         kRegistPath,
         {},
         {},
         After::NotChecked,
         [](World &w) -> QWidget * {
             w.push(new RegisterViewController);
             w.write("phoneField", QStringLiteral("13812345678"));
             if (!w.press("identifyingButton") ||
                 !w.h.waitUntil([&] { return !w.fb.requestsFor(kCodePath).isEmpty(); }) || !w.idle())
                 return nullptr;
             w.write("codeField", QStringLiteral("246813"));
             w.write("passwordField", QStringLiteral("abc123"));
             w.write("repeatPasswordField", QStringLiteral("abc123"));
             return w.find("rightBarbutton");
         }},
        {"profile completion",
         kCompletePath,
         {},
         {"资料已完善，快去登录吧"},
         After::Taken,
         [](World &w) -> QWidget * {
             // Straight after signing up: nobody is logged in yet.
             auto *completion = new IndifyFileViewController;
             completion->setUserid(kMe);
             w.push(completion);
             if (!w.pickPicture("addheadbutton"))
                 return nullptr;
             w.write("textFile", QStringLiteral("小雨"));
             if (!w.press("interest700") || !w.press("womanbutton"))
                 return nullptr;
             return w.find("completeButton");
         }},
        {"join application",
         kJoinPath,
         {},
         {"申请已提交，我们会在3个工作日内联系您"},
         After::Taken,
         [](World &w) -> QWidget * {
             auto *form = w.push(new SellJoinViewController);
             w.write("nameField", QStringLiteral("面馆"));
             w.write("contactField", QStringLiteral("王老板"));
             w.write("phoneField", QStringLiteral("13812345678"));
             w.write(form->textview(), QStringLiteral("我们是一家面馆"));
             return w.find("rigjtButtom");
         }},
        {"sign-in",
         kTaskOverPath,
         {},
         {"恭喜你获得\n200Vek币"},
         After::Live,
         [](World &w) -> QWidget * {
             w.push(new TaskCenterViewController);
             return w.find("rightButton");
         }},
        {"quiz answer",
         kAnswerPath,
         {},
         {"恭喜你获得\n200Vek币"},
         After::Live,
         [](World &w) -> QWidget * {
             w.push(new AnswerViewController);
             if (!w.h.waitUntil([&] { return !w.fb.requestsFor(kAskListPath).isEmpty(); }) || !w.idle() ||
                 !w.press("optiona"))
                 return nullptr;
             return w.find("submitButton");
         }},
        {"heart on the older post",
         kLovePath,
         {},
         {"爱心送出成功，谢谢你的喜欢！"},
         After::Live,
         [](World &w) -> QWidget * {
             auto *post = new PelmoTextViewController;
             post->setDic(feed::listedPostRow(w.fb, 501));
             w.push(post);
             return w.find("sendLoveButton");
         }},
        {"turn on the older game page",
         kGamePath,
         {},
         {},
         After::NotChecked,
         [](World &w) -> QWidget * {
             auto *page = new GameDetailViewController;
             page->setGameName(QStringLiteral("摇一摇"));
             w.push(page);
             return w.find("playBtn");
         }},
        {"brick on the older post",
         kTreadPath,
         {},
         {"板砖已扔出，扣除100Vek币"},
         After::NotChecked,
         [](World &w) -> QWidget * {
             auto *post = new PelmoTextViewController;
             post->setDic(feed::listedPostRow(w.fb, 501));
             w.push(post);
             return w.press("sendThredButton") ? w.confirmButton() : nullptr;
         }},
        // The reward of a share is the back end's once the sharing platform says it went.
        {"share reward",
         kTaskOverPath,
         "sharing.share",
         {},
         After::NotChecked,
         [](World &w) -> QWidget * {
             w.push(new TaskCenterViewController);
             return w.press("task603") ? w.find("shareWeixinButton") : nullptr;
         }},
        // The walls credit the member themselves: what a tap does is open one.
        {"offer wall",
         {},
         "offerWall.points.open",
         {},
         After::NotChecked,
         [](World &w) -> QWidget * {
             auto *walls = new Advertisingontroller;
             walls->setTaskType(QStringLiteral("5"));
             walls->setType(QStringLiteral("two"));
             walls->setDatatArray(Advertisingontroller::wallTitles());
             w.push(walls);
             return w.find("wallRow1");
         }},
        // A game's turn is played as its screen opens, so joining is the tap that
        // plays it; shaking the phone and rubbing the card only reveal it.
        {"shake turn",
         kGamePath,
         {},
         {"恭喜你获得8000Vek币！"},
         After::NotChecked,
         [](World &w) -> QWidget * { return w.openActivity(QStringLiteral("301")); }},
        {"scratch card turn",
         kGamePath,
         {},
         {"恭喜你获得\n8000Vek币！"},
         After::NotChecked,
         [](World &w) -> QWidget * { return w.openActivity(QStringLiteral("305")); }},
        {"feedback",
         kFeedbackPath,
         {},
         {"感谢您的反馈，我们会尽快处理！"},
         After::Taken,
         [](World &w) -> QWidget * {
             w.push(new IdeaViewController);
             w.write("ideaTextView", QStringLiteral("这个应用很好用但是希望更快一点"));
             return w.find("rigjtButtom");
         }},
    };
    return table;
}

// The time within which a second tap belongs to the first.
qint64 doubleTapMs()
{
    return QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

int sentFor(const World &w, const Row &row)
{
    if (!row.path.isEmpty())
        return int(w.fb.requestsFor(row.path).size());
    return int(KitJournal::calls().count(row.kitCall));
}

} // namespace

class OneTapTest : public QObject
{
    Q_OBJECT
private:
    TestRsaKey m_key;

    static const Row *rowNamed(const QString &name)
    {
        for (const Row &row : rows())
            if (name == QLatin1String(row.name))
                return &row;
        return nullptr;
    }

    // A tap at the point, what it sent answered and handled: how many requests
    // the row's control has sent by then (-1 when the app never came to rest).
    static int sentAfterTap(World &w, QPoint at, const Row &r)
    {
        WindowPointer::tap(at);
        w.letRequestsArrive();
        return w.idle() ? sentFor(w, r) : -1;
    }

    // Opens the row's control and lets the toasts of the way there go, so the
    // next tap on it is a new intent; false when the control cannot be reached.
    static bool openAtRest(World &w, const Row &r, QPointer<QWidget> &control, QPoint &at)
    {
        control = r.open(w);
        if (!control || !w.idle())
            return false;
        at = WindowPointer::inWindow(control);
        if (!WindowPointer::reaches(control, at))
            return false;
        w.h.advance(2100);
        return true;
    }

private Q_SLOTS:
    void cleanup()
    {
        ImagePicker::setProvider({});
        Settings::instance().set(KitSettings::PaymentSigningKey, QString());
    }

    void aDoubleTapActsOnce_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("slow");
        for (int i = 0; i < rows().size(); ++i) {
            const Row &row = rows().at(i);
            QTest::addRow("%s, fast answer", row.name) << i << false;
            // Work that no back end does has no answer to wait for.
            if (!row.path.isEmpty())
                QTest::addRow("%s, slow answer", row.name) << i << true;
        }
    }
    void aDoubleTapActsOnce()
    {
        QFETCH(int, row);
        QFETCH(bool, slow);
        const Row &r = rows().at(row);
        World w(QString::fromLatin1(m_key.pkcs8Base64()));
        QWidget *control = r.open(w);
        QVERIFY2(control, "the way to the control");
        QVERIFY(w.idle());
        QPointer<QWidget> watched(control);
        ViewController *screen = w.h.topScreen();
        const QPoint at = WindowPointer::inWindow(control);
        QVERIFY2(WindowPointer::reaches(control, at), "the control is under the finger");
        const int before = sentFor(w, r);
        const int kitBefore = int(KitJournal::calls().count(r.kitCall));
        // Toasts of the way there have gone.
        w.h.advance(2100);
        if (slow)
            w.fb.setDelay(r.path, kSlowAnswerMs);

        WindowPointer::tap(at);
        QTest::qWait(150);
        w.h.advance(150);
        if (slow) {
            // The answer is still on its way, held by the back end.
            QVERIFY(w.inFlight() || sentFor(w, r) == before);
        } else {
            // Whatever the first tap sent has been answered and handled.
            QVERIFY(w.h.waitUntil([&] { return !w.inFlight(); }));
        }
        WindowPointer::tap(at);

        // Confirm alerts finish closing; everything sent reaches the back end and
        // is answered.
        w.h.advance(kSettle);
        w.letRequestsArrive();
        QVERIFY(w.idle());
        QCOMPARE(sentFor(w, r) - before, 1);
        if (!r.kitCall.isEmpty())
            QCOMPARE(KitJournal::calls().count(r.kitCall) - kitBefore, 1);
        if (!r.toasts.isEmpty())
            QCOMPARE(w.shownToasts(), r.toasts);
        w.h.advance(doubleTapMs());
        if (r.after != After::NotChecked && watched && w.h.topScreen() == screen)
            QCOMPARE(watched->isEnabled(), r.after == After::Live);
    }

    // A refusal quicker than the finger: the second tap of the double tap is
    // still the same intent, so the back end hears it once and the refusal is
    // told once; the member may try again afterwards.
    void aDoubleTapOnARefusalActsOnce_data()
    {
        QTest::addColumn<QString>("rowName");
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<QStringList>("toasts");
        auto refusal = [](const QString &msg) { return QVariant(QVariantMap{{"status", 0}, {"msg", msg}}); };
        QTest::newRow("sign-in") << "sign-in" << refusal("今天已经签到过了")
                                 << QStringList{"今天已经签到过了"};
        QTest::newRow("quiz answer") << "quiz answer" << refusal("回答错误") << QStringList{"答题失败"};
        QTest::newRow("turn on the older game page") << "turn on the older game page" << refusal("次数已满")
                                                     << QStringList{"您今日参加该活动的次数已满！"};
    }
    void aDoubleTapOnARefusalActsOnce()
    {
        QFETCH(QString, rowName);
        QFETCH(QVariant, answer);
        QFETCH(QStringList, toasts);
        const Row *r = rowNamed(rowName);
        QVERIFY(r);
        World w(QString::fromLatin1(m_key.pkcs8Base64()));
        QPointer<QWidget> control;
        QPoint at;
        QVERIFY2(openAtRest(w, *r, control, at), "the way to the control, under the finger");
        w.fb.setAnswer(r->path, answer);
        const int before = sentFor(w, *r);

        WindowPointer::tap(at);
        QTest::qWait(150);
        w.h.advance(150);
        QVERIFY(w.h.waitUntil([&] { return !w.inFlight(); }));
        QCOMPARE(sentAfterTap(w, at, *r) - before, 1);
        QCOMPARE(w.shownToasts(), toasts);

        w.h.advance(doubleTapMs());
        QVERIFY(control && control->isEnabled());
        QCOMPARE(sentAfterTap(w, at, *r) - before, 2);
    }

    // After a refusal, a failed request or an answer the screen cannot act on,
    // the member may try again: the control takes the next tap and sends anew.
    void aFailureLeavesTheControlToTryAgain_data()
    {
        QTest::addColumn<QString>("rowName");
        QTest::addColumn<int>("fault");
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<bool>("signingKey");
        QTest::addColumn<QStringList>("toasts");
        const int none = int(FakeBackend::Fault::None);
        const int dropped = int(FakeBackend::Fault::CloseConnection);
        auto refusal = [](const QString &msg) { return QVariant(QVariantMap{{"status", 0}, {"msg", msg}}); };
        QTest::newRow("package purchase refused")
            << "package purchase" << none << refusal("您的Vek币不足") << true << QStringList{"您的Vek币不足"};
        QTest::newRow("package purchase dropped")
            << "package purchase" << dropped << QVariant() << true << QStringList{};
        QTest::newRow("comment refused") << "comment" << none << refusal("含敏感词") << true << QStringList{};
        QTest::newRow("comment dropped") << "comment" << dropped << QVariant() << true << QStringList{};
        QTest::newRow("publish refused")
            << "publish" << none << refusal("内容违规") << true << QStringList{"内容违规"};
        QTest::newRow("recharge refused") << "recharge" << none << refusal("m") << true
                                          << QStringList{CardCenterViewController::kOrderFailed};
        QTest::newRow("recharge order that cannot be signed")
            << "recharge" << none << QVariant() << false
            << QStringList{CardCenterViewController::kOrderFailed};
        QTest::newRow("sign-up naming no member")
            << "sign-up" << none
            << QVariant(QVariantMap{{"status", 1}, {"msg", "ok"}, {"data", QVariantMap{}}}) << true
            << QStringList{NetworkError::text()};
        QTest::newRow("follow a merchant refused")
            << "follow a merchant" << none << refusal("m") << true << QStringList{};
        QTest::newRow("follow on a member page from the feed dropped")
            << "follow on a member page from the feed" << dropped << QVariant() << true
            << QStringList{"关注此人失败"};
    }
    void aFailureLeavesTheControlToTryAgain()
    {
        QFETCH(QString, rowName);
        QFETCH(int, fault);
        QFETCH(QVariant, answer);
        QFETCH(bool, signingKey);
        QFETCH(QStringList, toasts);
        const Row *r = rowNamed(rowName);
        QVERIFY(r);
        World w(signingKey ? QString::fromLatin1(m_key.pkcs8Base64()) : QString());
        QPointer<QWidget> control;
        QPoint at;
        QVERIFY2(openAtRest(w, *r, control, at), "the way to the control, under the finger");
        if (answer.isValid())
            w.fb.setAnswer(r->path, answer);
        w.fb.setFault(r->path, FakeBackend::Fault(fault));
        const int before = sentFor(w, *r);

        QCOMPARE(sentAfterTap(w, at, *r) - before, 1);
        QCOMPARE(w.shownToasts(), toasts);
        w.h.advance(doubleTapMs());
        QVERIFY(control && control->isEnabled());

        QCOMPARE(sentAfterTap(w, at, *r) - before, 2);
    }

    // A "button" that is a tap on a view is taken as a push button is.
    void aTappedViewIsTakenToo()
    {
        int taps = 0;
        World w(QString::fromLatin1(m_key.pkcs8Base64()));
        auto *gift = new QLabel(QStringLiteral("送出"), w.h.topScreen()->view());
        gift->setGeometry(40, 200, 120, 40);
        gift->show();
        new GestureRecognizer(GestureRecognizer::Kind::Tap, gift, [&](GestureRecognizer *g) {
            if (g->state() == GestureRecognizer::State::Ended)
                ++taps;
        });
        w.h.processEvents();
        WindowPointer::tap(gift);
        QCOMPARE(taps, 1);

        const OneTap tap = OneTap::take(gift);
        WindowPointer::tap(gift);
        QCOMPARE(taps, 1);
        tap.failure({})(NetworkError{NetworkError::Kind::Connection, QStringLiteral("dropped")});
        // The second tap of a double tap still belongs to the first.
        WindowPointer::tap(gift);
        QCOMPARE(taps, 1);
        w.h.advance(doubleTapMs());
        WindowPointer::tap(gift);
        QCOMPARE(taps, 2);

        // An accepted answer keeps it taken.
        const OneTap kept = OneTap::take(gift);
        kept.success({})(QVariantMap{{"status", 1}, {"msg", "ok"}});
        w.h.advance(doubleTapMs());
        WindowPointer::tap(gift);
        QCOMPARE(taps, 2);
        QVERIFY(!gift->isEnabled());
    }
};

KORVEL_TEST_MAIN(OneTapTest)
#include "tst_one_tap.moc"
