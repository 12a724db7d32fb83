#pragma once

#include "PersionalDetailInfo.h"
#include "PhotoBrowser.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

// The head of the feed's profile page: the member's photos on the green strip,
// the name line (name, gender, age, distance) and the number line (user number
// and what the member is to the viewer).
class PersionalTopView : public QWidget
{
    Q_OBJECT
public:
    explicit PersionalTopView(QWidget *parent = nullptr);
    ~PersionalTopView() override;

    void setTopViewContents(const PersionalDetailInfo &info);
    // Opens the photo browser on the tapped photo.
    void imagesClick(int tag);
    void setImageBrower(const QStringList &images, int imageTag);
    void tapClick();
    // The relation label of a relation code, read as its leading whole number.
    static QString getFriendType(const QString &relation);
    // "130.0Km" from the back end's distance text; "" when it is no number.
    static QString distanceText(const QString &distance);

    QStringList images() const { return m_images; }
    PhotoBrowser *imageBrower() const { return m_brower; }
    QWidget *imageBgView() const { return m_imageBgView; }
    QWidget *bottomView1() const { return m_bottomView1; }
    QWidget *bottomView2() const { return m_bottomView2; }

private:
    void buildPhotoStrip();
    void buildNameLine(const PersionalDetailInfo &info);
    void buildNumberLine(const PersionalDetailInfo &info);

    QPointer<PhotoBrowser> m_brower;
    QStringList m_images;
    QWidget *m_imageBgView = nullptr;
    QWidget *m_bottomView1 = nullptr;
    QWidget *m_bottomView2 = nullptr;
};
