/*
 * Builds and opens a call prompt for "telprompt:" addresses. isDialable checks a number with its
 * spaces removed, promptUrl wraps such a number in an address, and open checks the address again
 * before it shows an alert. Answering that alert with index 1 adds the number to a list shared by
 * the whole process and, unless switched off, passes a "tel:" address to the desktop. The list and
 * the switch live in one function-local static that every static method uses.
 */
#include "TelephonePrompt.h"

#include "AlertView.h"
#include "PlatformLog.h"

#include <QDesktopServices>

namespace {
struct PromptState
{
    QStringList calls;
    // True when KORVEL_NO_BROWSER is unset or empty, so handing calls to the desktop is on by
    // default.
    bool handsToDesktop = qEnvironmentVariableIsEmpty("KORVEL_NO_BROWSER");
};
PromptState &state()
{
    // Built on the first call, so the environment is read then and not at program start.
    static PromptState s;
    return s;
}
const QString kScheme = QStringLiteral("telprompt");
} // namespace

// Removes only U+0020 spaces, so "138 0013" becomes "1380013"; tabs and other blanks stay and make
// isDialable fail.
QString TelephonePrompt::normalised(const QString &number)
{
    QString out;
    for (const QChar c : number)
        if (c != u' ')
            out.append(c);
    return out;
}

bool TelephonePrompt::isDialable(const QString &number)
{
    const QString n = normalised(number);
    bool digit = false;
    for (const QChar c : n) {
        if (c >= u'0' && c <= u'9')
            digit = true;
        else if (!QStringLiteral("+-*#,;").contains(c))
            return false;
    }
    // Punctuation alone, such as "+-#", or an empty string gives false because no digit was seen.
    return digit;
}

QUrl TelephonePrompt::promptUrl(const QString &number)
{
    if (!isDialable(number))
        return QUrl();
    QUrl url;
    url.setScheme(kScheme);
    url.setPath(normalised(number));
    return url;
}

bool TelephonePrompt::open(const QUrl &url)
{
    // Any address is checked, including one not built by promptUrl, so "telprompt:abc" is refused
    // and logged.
    if (!url.isValid() || url.scheme() != kScheme || !isDialable(url.path())) {
        Log::line(lcPlatform(), QStringLiteral("not dialling an address of scheme \"%1\"").arg(url.scheme()));
        return false;
    }
    // The path is used as given, spaces included; only the check ignores them.
    const QString number = url.path();
    auto *prompt = AlertView::show(number, QString(), QStringLiteral("取消"), {QStringLiteral("呼叫")},
                                   [number](AlertView *, int index) {
                                       // Any other index records nothing.
                                       if (index != 1)
                                           return;
                                       state().calls.append(number);
                                       if (state().handsToDesktop)
                                           QDesktopServices::openUrl(QUrl(QStringLiteral("tel:") + number));
                                   });
    prompt->setObjectName(QStringLiteral("callPrompt"));
    return true;
}

QStringList TelephonePrompt::calls()
{
    return state().calls;
}

void TelephonePrompt::setHandsToDesktop(bool hands)
{
    state().handsToDesktop = hands;
    // Switching off also empties the record, so the list starts out empty.
    if (!hands)
        state().calls.clear();
}
