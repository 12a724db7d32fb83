/*
 * Shared pieces of the account forms: a warning alert, the password rule, a builder for a boxed
 * input row, a focus-in hook, the text of a value from a back-end answer, and a flat bar button.
 */
#include "AccountForm.h"

#include "app/BaseInfo.h"
#include "app/Pictures.h"
#include "net/BBExtensions.h"
#include "platform/AlertView.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace {

// The watcher's parent is the field, so it is deleted with the field. It returns false, so the
// field still handles its own focus event.
class FocusWatcher : public QObject
{
public:
    FocusWatcher(QLineEdit *field, std::function<void()> action) : QObject(field), m_action(std::move(action))
    {
        field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn && m_action)
            m_action();
        return false;
    }

private:
    std::function<void()> m_action;
};

} // namespace

void showWarning(const QString &message)
{
    auto *alert = new AlertView(QStringLiteral("温馨提示"), message, QStringLiteral("OK"), {});
    alert->setObjectName("warningAlert");
    alert->show();
}

bool isValidatePassword(const QString &password)
{
    // The whole password must be 6 to 14 ASCII letters or digits: "abc12" fails on length,
    // "abc_123" fails on '_', and "abc123" passes.
    static const QRegularExpression rule(QStringLiteral("^[A-Za-z0-9]{6,14}$"));
    return rule.match(password).hasMatch();
}

// The icon, the divider and the field are children of the box, so their frames are in the box's
// coordinates. A negative dividerX means no divider is drawn.
QLineEdit *addBoxedRow(QWidget *parent, const QRect &frame, const BoxedRowStyle &style,
                       const QString &objectName)
{
    auto *box = new QLabel(parent);
    box->setGeometry(frame);
    box->setScaledContents(true);
    box->setPixmap(Pictures::pixmap(style.boxImage, frame.size()));
    box->show();

    if (!style.icon.isEmpty()) {
        auto *icon = new QLabel(box);
        icon->setGeometry(style.iconFrame);
        icon->setScaledContents(true);
        icon->setPixmap(Pictures::pixmap(style.icon, style.iconFrame.size()));
    }
    if (style.dividerX >= 0) {
        auto *divider = new QLabel(box);
        divider->setGeometry(style.dividerX, 0, 1, frame.height());
        divider->setScaledContents(true);
        divider->setPixmap(Pictures::pixmap(QStringLiteral("psd_Line"), QSize(1, frame.height())));
    }

    QLineEdit *field = BaseInfo::textFieldWithFrame(style.fieldFrame, style.fontSize, QColor(Qt::black), 0,
                                                    style.placeholder, QColor());
    field->setParent(box);
    field->setObjectName(objectName);
    field->setAccessibleName(style.placeholder);
    field->setClearButtonEnabled(style.clearButton);
    if (style.secret)
        field->setEchoMode(QLineEdit::Password);
    field->show();
    return field;
}

void onBeginEditing(QLineEdit *field, std::function<void()> action)
{
    // A null field is ignored. Each call adds another watcher, so two calls on one field run both
    // actions on every focus-in.
    if (field)
        new FocusWatcher(field, std::move(action));
}

// Strings pass through as they are, and numbers and booleans go through numberText. Any other
// type, such as null, a list or a map, gives an empty string.
QString answerText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
        return numberText(value);
    default:
        return QStringLiteral("");
    }
}

QPushButton *makeBarButton(const QString &title, const QString &objectName)
{
    auto *button = new QPushButton(title);
    button->setObjectName(objectName);
    button->setFlat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFont(BaseInfo::systemFontOfSize(15));
    button->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;color:white;}"));
    // The width is the text's size hint plus 10 px, and the height is fixed at 44.
    button->setFixedSize(button->sizeHint().width() + 10, 44);
    return button;
}
