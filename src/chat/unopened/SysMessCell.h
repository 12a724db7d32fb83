#pragma once

#include "platform/TableViewCell.h"

#include <QVariantMap>

class QLabel;
class StretchableImageView;

// A system message as a chat bubble beside the system's icon, with its date above.
class SysMessCell : public TableViewCell
{
    Q_OBJECT
public:
    explicit SysMessCell(const QString &reuseIdentifier = QStringLiteral("cellIndentfier"),
                         QWidget *parent = nullptr);

    virtual void setCellValueWithDict(const QVariantMap &record);
    // The text's height at 14 points in 193 wide.
    static double textHeight(const QVariantMap &record);
    static double heightForCellWithData(const QVariantMap &record);
    // "MM-dd HH:mm" in the device's time zone.
    static QString transforMillisecondToDateWith(qint64 milliseconds);

    QLabel *dateLb() const { return m_dateLb; }
    QLabel *preIconIV() const { return m_preIconIV; }
    QLabel *textLb() const { return m_textLb; }
    StretchableImageView *messBackIV() const { return m_messBackIV; }

protected:
    QLabel *m_dateLb;
    QLabel *m_preIconIV;
    StretchableImageView *m_messBackIV;
    QLabel *m_textLb;
};
