/*
 * Offers a choice of photo source in an action sheet, then opens an image picker on the chosen
 * source and hands the picked image to the caller's callback. The camera button appears only when
 * a camera is available, so button indices shift. sourceForButton checks availability again to map
 * an index to a source. The hold value is copied into each callback.
 */
#include "ProfilePictureChoice.h"

#include "platform/ActionSheet.h"

#include <QStringList>

void ProfilePictureChoice::show(ViewController::KeepAlive hold, Picked picked)
{
    QStringList others;
    // Without a camera only the album button appears, so it takes the first button index.
    if (ImagePicker::isSourceTypeAvailable(ImagePicker::SourceType::Camera))
        others.append(QStringLiteral("拍照"));
    others.append(QStringLiteral("从相册选择"));
    auto *sheet = new ActionSheet(QString(), QString(), QStringLiteral("取消"), others,
                                  [hold, picked](ActionSheet *, int index) {
                                      ImagePicker::SourceType source;
                                      if (sourceForButton(index, &source))
                                          presentPicker(source, hold, picked);
                                  });
    sheet->setTag(255);
    sheet->showInWindow();
}

bool ProfilePictureChoice::sourceForButton(int buttonIndex, ImagePicker::SourceType *source)
{
    const bool camera = ImagePicker::isSourceTypeAvailable(ImagePicker::SourceType::Camera);
    // Index 1 is camera when available, else the saved photos album. Index 2 exists only with a
    // camera and means the photo library. Any other index returns false, and nothing is presented.
    if (buttonIndex == 1)
        *source = camera ? ImagePicker::SourceType::Camera : ImagePicker::SourceType::SavedPhotosAlbum;
    else if (buttonIndex == 2 && camera)
        *source = ImagePicker::SourceType::PhotoLibrary;
    else
        return false;
    return true;
}

void ProfilePictureChoice::presentPicker(ImagePicker::SourceType source, ViewController::KeepAlive hold,
                                         Picked picked)
{
    auto *picker = new ImagePicker;
    picker->setSourceType(source);
    picker->setAllowsEditing(false);
    // The picker is scheduled for deletion before the callback runs; a cancel only deletes it and
    // calls nothing.
    picker->didFinishPickingImage = [hold, picked](ImagePicker *p, const QImage &image) {
        p->deleteLater();
        picked(image);
    };
    picker->didCancel = [](ImagePicker *p) { p->deleteLater(); };
    picker->present();
}
