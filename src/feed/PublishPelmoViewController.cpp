/*
 * Builds the screen for publishing a post: a white panel holding a text box with a placeholder, a
 * grid of picked pictures with an add button, and a publish button. On load it asks for the
 * member's profile, so the author's head image, nickname (kept in preferences) and gender are
 * ready for the post. Each picked picture is scaled, saved to a file and uploaded at once. Only a
 * successful upload of the newest pick adds its two addresses and a thumbnail, so the two address
 * lists and the thumbnail list grow together, index by index. Publishing checks the text, the
 * pictures and the profile, sends everything, and on success shows a toast before returning to the
 * stack's first screen.
 */
#include "PublishPelmoViewController.h"

#include "PelmoForumViewController.h"
#include "app/BaseInfo.h"
#include "app/Pictures.h"
#include "app/VekCurrency.h"
#include "net/BBExtensions.h"
#include "net/Envelope.h"
#include "platform/ActionSheet.h"
#include "platform/AlertView.h"
#include "platform/CurrentMember.h"
#include "platform/Device.h"
#include "platform/ImagePicker.h"
#include "platform/LooseValue.h"
#include "platform/NavigationController.h"
#include "platform/Preferences.h"

#include <QEvent>

namespace {

// The only choice on the action sheet; actionSheetClickedButtonAtIndex compares the tapped title
// against this same text.
const QString kFromAlbum = QStringLiteral("从相册选择");
// Panel heights for up to three pictures (one grid row) and for four or more (two rows);
// refreshSelectedImageView switches between them.
constexpr int kPanelHeight = 253;
constexpr int kTallPanelHeight = 303;
// Spacing between grid centres, both across and down; with 70-wide thumbnails this leaves 6
// between neighbours.
constexpr int kGridStep = 76;
constexpr int kThumbnail = 70;
constexpr int kAddButton = 50;

// The centre of grid item k: four to a row.
QPoint gridCentre(int k)
{
    // Example: k = 5 falls in column 1, row 1, so its centre is (46 + 76, 151 + 76) = (122, 227),
    // and k = 4 starts the second row at (46, 227).
    return QPoint(46 + kGridStep * (k % 4), 151 + kGridStep * (k / 4));
}

Preferences &prefs()
{
    return Preferences::standardUserDefaults();
}

} // namespace

PublishPelmoViewController::PublishPelmoViewController(QObject *parent) : BVBaseViewController(parent)
{
    setTitle(QStringLiteral("发Pelmo"));
}

// Returns only the thumbnails that still exist; stored entries whose view has been deleted are
// skipped, so positions in this list close up.
QList<ZYSelectedImageView *> PublishPelmoViewController::seletedImageViewsArray() const
{
    QList<ZYSelectedImageView *> out;
    for (const QPointer<ZYSelectedImageView> &view : m_seletedImageViewsArray)
        if (view)
            out.append(view);
    return out;
}

// Builds the widgets first, then empties the picture lists and reads the member id and the stored
// head image. The profile request runs only with a non-empty id and ignores failure, in which case
// the stored head image stays.
void PublishPelmoViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    tabBar()->hide();
    initPublish();
    m_imageUrlAry.clear();
    m_simageUrlAry.clear();
    m_seletedImageViewsArray.clear();
    m_userID = CurrentMember::id();
    m_imageHead = prefs().stringForKey(QStringLiteral("IMAGEHEAD"));
    if (!m_userID.isEmpty())
        BVNetwokAPI::personalCenterWithMemberID(
            m_userID, reply(&PublishPelmoViewController::personalCenterDone), ignoreFailure(), false);
}

void PublishPelmoViewController::initPublish()
{
    const int w = Device::screenWidth();
    m_panel = new QWidget;
    m_panel->setObjectName(QStringLiteral("publishPanel"));
    m_panel->setGeometry(0, 0, w, kPanelHeight);
    m_panel->setAutoFillBackground(true);
    QPalette white = m_panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_panel->setPalette(white);
    addSubview(m_panel);

    // The text uses the same light grey as the placeholder.
    const QColor lightGrey(170, 170, 170);
    m_text = new QPlainTextEdit(m_panel);
    m_text->setObjectName(QStringLiteral("publishText"));
    m_text->setGeometry(10, 10, w - 20, 105);
    m_text->setFrameShape(QFrame::NoFrame);
    m_text->setFont(BaseInfo::systemFontOfSize(13));
    QPalette textPalette = m_text->palette();
    textPalette.setColor(QPalette::Text, lightGrey);
    textPalette.setColor(QPalette::Base, Qt::white);
    m_text->setPalette(textPalette);
    // The filter passes the box's focus changes on to textViewDidBeginEditing and
    // textViewDidEndEditing (see eventFilter).
    m_text->installEventFilter(this);
    // Text that arrives without a focus change (an input method, a script) begins editing too.
    connect(m_text, &QPlainTextEdit::textChanged, this, [this] {
        if (m_text && !m_text->toPlainText().isEmpty())
            textViewDidBeginEditing();
    });
    m_placeholder = BaseInfo::lableWithFrame(
        QRectF(0, 0, 300, 30), QStringLiteral("|分享新鲜事（不能多于140字符）"), 13, lightGrey, 0, Qt::white);
    // Parented to the viewport so it sits inside the text area; mouse events pass through it to
    // the box.
    m_placeholder->setParent(m_text->viewport());
    m_placeholder->setObjectName(QStringLiteral("publishPlaceholder"));
    m_placeholder->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_placeholder->show();

    m_addButton = new QPushButton(m_panel);
    m_addButton->setObjectName(QStringLiteral("addImageButton"));
    m_addButton->setAccessibleName(QStringLiteral("添加图片"));
    m_addButton->setFocusPolicy(Qt::NoFocus);
    // refreshSelectedImageView later moves the add button to the grid slot after the last
    // thumbnail.
    m_addButton->setGeometry(15, 135, kAddButton, kAddButton);
    m_addButton->setIcon(Pictures::icon(QStringLiteral("psd_addHeadImage")));
    m_addButton->setIconSize(QSize(kAddButton, kAddButton));
    m_addButton->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;}"));
    connect(m_addButton, &QPushButton::clicked, this, [this] { imageButton(); });
    m_addButton->show();

    m_publishButton = new QPushButton(QStringLiteral("正常发表"), m_panel);
    m_publishButton->setObjectName(QStringLiteral("normalButton"));
    m_publishButton->setFocusPolicy(Qt::NoFocus);
    // Starts at y 200; refreshSelectedImageView moves it to 216 or 266 the first time the grid is
    // laid out.
    m_publishButton->setGeometry(w - 200, 200, 90, 30);
    m_publishButton->setStyleSheet(
        QStringLiteral("QPushButton{border-image:url(%1);color:gray;font-size:12px;}"
                       "QPushButton:disabled{color:#cccccc;}")
            .arg(Pictures::path(QStringLiteral("publish_b"))));
    connect(m_publishButton, &QPushButton::clicked, this, [this] { normalBtnClick(); });
    m_publishButton->show();
}

// Only the text box's focus events are handled here; every event still goes to the base class's
// filter, and its result is returned.
bool PublishPelmoViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_text) {
        if (event->type() == QEvent::FocusIn)
            textViewDidBeginEditing();
        else if (event->type() == QEvent::FocusOut)
            textViewDidEndEditing();
    }
    return BVBaseViewController::eventFilter(watched, event);
}

// ---- The member's profile, for the post's author fields

void PublishPelmoViewController::personalCenterDone(const QVariant &answer)
{
    // The answer's status is not asked: a "data" is enough.
    const QVariant data = dictionaryIngoreNullWithDictionary(answer).value(QStringLiteral("data"));
    // A missing or non-dictionary "data" leaves the nickname, head image and gender as they were.
    if (!data.isValid() || data.typeId() != QMetaType::QVariantMap)
        return;
    const QVariantMap member =
        dictionaryIngoreNullWithDictionary(data.toMap().value(QStringLiteral("member")));
    // The nickname is written to preferences, where validateInfo and normalBtnClick read it back.
    prefs().setObject(LooseValue::text(member.value(QStringLiteral("name"))), QStringLiteral("nickname"));
    m_imageHead = LooseValue::textForKey(member, QStringLiteral("headImg"));
    const QVariant gender = member.value(QStringLiteral("gender"));
    // A blank gender becomes "0", so a member with no gender still passes validateInfo's gender
    // check.
    m_sexNum = BaseInfo::isBlankString(gender) ? QStringLiteral("0") : LooseValue::text(gender);
}

// ---- Editing

int PublishPelmoViewController::unicodeLengthOfString(const QString &text)
{
    // Each UTF-16 code unit is counted, so "ab中" gives 1 + 1 + 2 = 4, and a character made of two
    // surrogates counts 4.
    int units = 0;
    for (const QChar unit : text)
        units += unit.unicode() < 128 ? 1 : 2;
    return units;
}

void PublishPelmoViewController::textViewDidBeginEditing()
{
    if (m_placeholder)
        m_placeholder->hide();
}

// Shows the placeholder again only when the box is empty, and warns about overlong text without
// cutting it; validateInfo is what stops the publish.
void PublishPelmoViewController::textViewDidEndEditing()
{
    const QString text = m_text ? m_text->toPlainText() : QString();
    if (text.isEmpty() && m_placeholder)
        m_placeholder->show();
    // With kMaxUnits at 279, 139 Chinese characters (278 units) or 279 ASCII characters pass,
    // while 140 Chinese characters (280 units) warn.
    if (unicodeLengthOfString(text) > kMaxUnits)
        showWarning(QStringLiteral("文字不得多于140字符"));
}

void PublishPelmoViewController::showWarning(const QString &text)
{
    AlertView::show(QStringLiteral("温馨提示"), text, QStringLiteral("OK"));
}

// ---- Pictures

void PublishPelmoViewController::imageButton()
{
    // The album only: the picker cannot take a photo on this machine, so no "拍照" is offered.
    const QStringList choices{kFromAlbum};
    auto *sheet = new ActionSheet(QString(), QString(), QStringLiteral("取消"), choices,
                                  [this, choices, hold = keepAlive()](ActionSheet *, int index) {
                                      // The destructive "取消" comes first, the choices after it.
                                      if (index >= 1 && index - 1 < choices.size())
                                          actionSheetClickedButtonAtIndex(choices.at(index - 1));
                                  });
    sheet->setObjectName(QStringLiteral("pictureSheet"));
    sheet->setTag(kActionSheetTag);
    sheet->showInWindow();
}

void PublishPelmoViewController::actionSheetClickedButtonAtIndex(const QString &title)
{
    if (title != kFromAlbum)
        return;
    // The picker is a child of this controller; the cancel path and imageWithImage both schedule
    // its deletion.
    auto *picker = new ImagePicker(this);
    picker->setSourceType(ImagePicker::SourceType::SavedPhotosAlbum);
    picker->setAllowsEditing(false);
    // Finishing goes through imagePickerController to imageWithImage, which deletes the picker.
    picker->didFinishPickingImage = [this](ImagePicker *p, const QImage &image) {
        imagePickerController(p, image);
    };
    picker->didCancel = [](ImagePicker *p) { p->deleteLater(); };
    picker->present();
}

void PublishPelmoViewController::imagePickerController(ImagePicker *picker, const QImage &image)
{
    imageWithImage(image, picker);
}

QSize PublishPelmoViewController::uploadSize(const QSize &picked)
{
    const int w = picked.width();
    const int h = picked.height();
    // Example: 1600×1200 becomes 800×600 and 900×3000 becomes 240×800; a picture whose longer side
    // is 800 or less is returned unchanged.
    if (w > h && w > kLongestSide)
        return QSize(kLongestSide, qRound(double(h) * kLongestSide / w));
    if (h > w && h > kLongestSide)
        return QSize(qRound(double(w) * kLongestSide / h), kLongestSide);
    return picked;
}

void PublishPelmoViewController::imageWithImage(const QImage &image, ImagePicker *picker)
{
    // The picker goes at once; the upload runs on its own.
    if (picker)
        picker->deleteLater();
    if (image.isNull())
        return;
    const QSize size = uploadSize(image.size());
    // The base class first resizes the picture to the upload size, and the result is then
    // compressed for that size; a null result drops the pick without any message.
    const QImage scaled = imageCompressForSize(BVBaseViewController::imageWithImage(image, size), size);
    if (scaled.isNull())
        return;
    const QString path = pathFromImage(scaled);
    // The counter rises before the path check, so even a pick that fails to save voids any upload
    // still running for an older pick.
    ++m_pick;
    if (path.isEmpty())
        return;
    // The pick number and the scaled image travel with the reply to uploadDone; failures are
    // ignored, so a failed upload adds nothing.
    uploadPickedPicture(path, reply(&PublishPelmoViewController::uploadDone, m_pick, scaled), ignoreFailure(),
                        true);
}

void PublishPelmoViewController::uploadDone(const QVariant &answer, int pick, const QImage &picture)
{
    // An older picture's upload that ends after a newer pick does not land.
    if (pick != m_pick)
        return;
    const Envelope envelope(answer);
    if (!envelope.ok())
        return;
    const QString photoUrl = LooseValue::text(envelope.dataMap().value(QStringLiteral("photoUrl")));
    const QString sPhotoUrl = LooseValue::text(envelope.dataMap().value(QStringLiteral("sPhotoUrl")));
    // Both addresses or none: the two lists stay paired, and no hole is sent.
    if (photoUrl.isEmpty() || sPhotoUrl.isEmpty())
        return;
    // With six addresses already stored, or once the panel is gone, the upload is dropped.
    if (m_imageUrlAry.size() >= kMaxPictures || !m_panel)
        return;
    m_imageUrlAry.append(photoUrl);
    m_simageUrlAry.append(sPhotoUrl);
    auto *thumbnail = new ZYSelectedImageView(m_panel);
    // The name carries the new picture's index; refreshSelectedImageView renames every thumbnail
    // after a removal.
    thumbnail->setObjectName(QStringLiteral("selectedImage%1").arg(m_imageUrlAry.size() - 1));
    thumbnail->setWithContentImage(picture);
    thumbnail->setDelegate(this);
    thumbnail->show();
    m_seletedImageViewsArray.append(thumbnail);
    refreshSelectedImageView();
}

// Lays out the live thumbnails in grid order and puts the add button in the next slot. Example:
// with 3 pictures the button's centre is slot 3 at (274, 151), the panel stays 253 high and the
// publish button goes to y 216. A fourth picture moves the button to slot 4 at (46, 227), the
// panel to 303 and the publish button to 266.
void PublishPelmoViewController::refreshSelectedImageView()
{
    const QList<ZYSelectedImageView *> views = seletedImageViewsArray();
    for (int k = 0; k < views.size(); ++k) {
        const QPoint centre = gridCentre(k);
        views.at(k)->move(centre.x() - kThumbnail / 2, centre.y() - kThumbnail / 2);
        views.at(k)->setObjectName(QStringLiteral("selectedImage%1").arg(k));
    }
    const int count = int(views.size());
    if (m_addButton) {
        const QPoint centre = gridCentre(count);
        m_addButton->move(centre.x() - kAddButton / 2, centre.y() - kAddButton / 2);
        // Six pictures are the most a post takes.
        m_addButton->setVisible(count < kMaxPictures);
    }
    const bool tall = count > 3;
    if (m_panel)
        m_panel->resize(m_panel->width(), tall ? kTallPanelHeight : kPanelHeight);
    if (m_publishButton)
        m_publishButton->move(m_publishButton->x(), tall ? 266 : 216);
}

void PublishPelmoViewController::selectedImageViewDidClickedExitButton(ZYSelectedImageView *view)
{
    // The thumbnail's place in the stored list chooses which addresses to remove; this holds
    // because uploadDone appends to all three lists together.
    const int index = int(m_seletedImageViewsArray.indexOf(view));
    if (index < 0)
        return;
    m_seletedImageViewsArray.removeAt(index);
    // The bounds checks keep a removal from going past the end if an address list is ever shorter.
    if (index < m_imageUrlAry.size())
        m_imageUrlAry.removeAt(index);
    if (index < m_simageUrlAry.size())
        m_simageUrlAry.removeAt(index);
    view->hide();
    // The view is hidden now and deleted later on the event loop, which then clears the QPointer
    // entries that point to it.
    view->deleteLater();
    refreshSelectedImageView();
}

// ---- Publishing

QString PublishPelmoViewController::validateInfo()
{
    const QString text = m_text ? m_text->toPlainText() : QString();
    if (text.isEmpty())
        return QStringLiteral("请填写你要分享的新鲜事");
    if (unicodeLengthOfString(text) > kMaxUnits)
        return QStringLiteral("文字不得多于140字符");
    if (m_imageUrlAry.isEmpty())
        return QStringLiteral("请至少选择一张图片");
    if (m_sexNum.isNull())
        m_sexNum = QStringLiteral("0");
    if (BaseInfo::isBlankString(m_imageHead) || BaseInfo::isBlankString(prefs().stringForKey("nickname")) ||
        BaseInfo::isBlankString(m_sexNum))
        return QStringLiteral("您还未完善资料，请先完善资料！");
    return QString();
}

void PublishPelmoViewController::normalBtnClick()
{
    const QString problem = validateInfo();
    // isNull is the pass signal: every failure text is non-empty, and success returns a null
    // string.
    if (!problem.isNull()) {
        showWarning(problem);
        return;
    }
    // The two trailing "0" values fill the anonymous and appointments parameters.
    uploadMessWithHeadImage(m_imageHead, m_userID, prefs().stringForKey(QStringLiteral("nickname")), m_sexNum,
                            m_imageUrlAry, m_simageUrlAry, m_text->toPlainText(), QStringLiteral("0"),
                            QStringLiteral("0"));
}

void PublishPelmoViewController::uploadMessWithHeadImage(const QString &headImage, const QString &member,
                                                         const QString &nickName, const QString &sex,
                                                         const QStringList &imageAry,
                                                         const QStringList &simageAry, const QString &content,
                                                         const QString &anonymous,
                                                         const QString &appointments)
{
    // One post per press: the button waits for the answer, and a published
    // post is not sent again while its toast shows.
    const OneTap tap = OneTap::take(m_publishButton);
    BVNetwokAPI::addFormuMagessWithheadimage(
        headImage, member, nickName, sex, imageAry, simageAry, content, anonymous, appointments,
        reply(tap, &PublishPelmoViewController::publishDone), ignoreFailure(tap), true);
}

void PublishPelmoViewController::publishDone(const QVariant &answer)
{
    const Envelope envelope(answer);
    // A failed publish shows the back end's message and the screen stays open.
    if (!envelope.ok()) {
        showHUDWithString(envelope.msg());
        return;
    }
    const QVariantMap data = envelope.dataMap();
    QString toast = envelope.msg();
    // Example: a first post of the day with bonusMoney 5 replaces the back end's message with a
    // toast naming 5 Vek coins.
    if (LooseValue::text(data.value(QStringLiteral("todayFirst"))) == QLatin1String("1")) {
        // The balance is kept only when the back end sends one.
        VekCurrency::store(data.value(QStringLiteral("memberMoney")));
        toast = QStringLiteral("恭喜你获得了\n%1Vek币")
                    .arg(LooseValue::text(data.value(QStringLiteral("bonusMoney"))));
    }
    // The return to the first screen is handed to the toast call as its callback.
    showHUDWithString(toast, [this, hold = keepAlive()] { popPublishViewController(); });
}

// When the stack's root is the feed, it is marked so that it reloads page 1 when it next appears;
// any other root is popped to without that mark.
void PublishPelmoViewController::popPublishViewController()
{
    NavigationController *nav = navigationController();
    if (!nav)
        return;
    ViewController *first = nav->rootViewController();
    if (auto *feed = qobject_cast<PelmoForumViewController *>(first))
        feed->setPopToClass(metaObject());
    nav->popToViewController(first, true);
}

// Going back takes the same path, so leaving without publishing also makes the feed reload.
void PublishPelmoViewController::leftNavItemClick()
{
    popPublishViewController();
}
