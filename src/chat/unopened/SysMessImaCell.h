#pragma once

#include "SysMessCell.h"

class ImageView;

// A system message with a picture above its text.
class SysMessImaCell : public SysMessCell
{
    Q_OBJECT
public:
    explicit SysMessImaCell(const QString &reuseIdentifier = QStringLiteral("cellImageIndentfier"),
                            QWidget *parent = nullptr);

    void setCellValueWithDict(const QVariantMap &record) override;
    static double heightForCellWithData(const QVariantMap &record);
    ImageView *contentIV() const { return m_contentIV; }

private:
    ImageView *m_contentIV;
};
