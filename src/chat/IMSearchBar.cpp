/*
 * Wraps a line edit and an initially hidden cancel button in a flat bar and turns their events
 * into search signals. Text changes, the return key and cancel clicks are forwarded, and an event
 * filter emits textDidBeginEditing when focus enters the field. layoutField recomputes both
 * geometries whenever the size or the cancel button's visibility changes. useListSearchManners
 * connects the bar's own signals to its own methods to give the usual list-search behaviour.
 */
#include "IMSearchBar.h"

#include "RealtimeSearchUtil.h"
#include "app/BaseInfo.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

IMSearchBar::IMSearchBar(const QRect &frame, QWidget *parent)
    : QWidget(parent), m_field(new QLineEdit(this)), m_cancel(new QPushButton(QStringLiteral("取消"), this))
{
    setObjectName(QStringLiteral("searchBar"));
    setGeometry(frame);
    setAutoFillBackground(true);
    m_field->setObjectName(QStringLiteral("searchField"));
    m_field->setFrame(false);
    m_field->setClearButtonEnabled(true);
    m_field->setStyleSheet(
        QStringLiteral("QLineEdit{background:white;border:none;border-radius:6px;padding-left:6px;}"));
    m_field->setFont(BaseInfo::systemFontOfSize(14));
    // The filter is the only source of textDidBeginEditing.
    m_field->installEventFilter(this);
    m_cancel->setObjectName(QStringLiteral("searchCancelButton"));
    m_cancel->setFlat(true);
    m_cancel->setStyleSheet(
        QStringLiteral("QPushButton{border:none;background:transparent;color:rgb(32,134,158);}"));
    m_cancel->hide();
    connect(m_field, &QLineEdit::textChanged, this, &IMSearchBar::textDidChange);
    connect(m_field, &QLineEdit::returnPressed, this, &IMSearchBar::searchButtonClicked);
    connect(m_cancel, &QPushButton::clicked, this, &IMSearchBar::cancelButtonClicked);
    layoutField();
}

QString IMSearchBar::text() const
{
    return m_field->text();
}

void IMSearchBar::setText(const QString &text)
{
    m_field->setText(text);
}

void IMSearchBar::setPlaceholder(const QString &placeholder)
{
    m_field->setPlaceholderText(placeholder);
}

void IMSearchBar::setBackgroundColor(const QColor &color)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, color);
    setPalette(pal);
}

void IMSearchBar::setShowsCancelButton(bool shows, bool)
{
    // The animated flag is ignored; the button just shows or hides and the field is resized.
    m_cancel->setVisible(shows);
    layoutField();
}

bool IMSearchBar::showsCancelButton() const
{
    // Uses isHidden rather than isVisible, so the answer holds even before the bar itself is
    // shown.
    return !m_cancel->isHidden();
}

void IMSearchBar::resignFirstResponder()
{
    m_field->clearFocus();
}

void IMSearchBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutField();
}

void IMSearchBar::layoutField()
{
    // The field is inset 8 on each side and loses another 50 while cancel shows. Example: a 320 by
    // 44 bar with cancel showing gives a 254 by 28 field and a 50-wide cancel at x 266.
    const int cancelWidth = m_cancel->isHidden() ? 0 : 50;
    m_field->setGeometry(8, 8, qMax(0, width() - 16 - cancelWidth), qMax(0, height() - 16));
    m_cancel->setGeometry(width() - cancelWidth - 4, 0, cancelWidth, height());
}

bool IMSearchBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field && event->type() == QEvent::FocusIn)
        Q_EMIT textDidBeginEditing();
    // The event is passed on rather than consumed, so the field still takes focus.
    return QWidget::eventFilter(watched, event);
}

void IMSearchBar::useListSearchManners()
{
    // Each call connects every handler again, so calling this twice makes each handler run twice.
    connect(this, &IMSearchBar::textDidBeginEditing, this, [this] { setShowsCancelButton(true, true); });
    connect(this, &IMSearchBar::searchButtonClicked, this, &IMSearchBar::resignFirstResponder);
    connect(this, &IMSearchBar::cancelButtonClicked, this, [this] {
        // Clearing the text emits textDidChange with an empty string before the search is stopped.
        setText(QString(QLatin1String("")));
        RealtimeSearchUtil::currentUtil()->realtimeSearchStop();
        resignFirstResponder();
        setShowsCancelButton(false, true);
    });
}
