#pragma once

#include "platform/ImagePicker.h"
#include "platform/ViewController.h"

#include <QImage>
#include <functional>

// The picture choice both profile screens offer: the sheet "取消" / "拍照" (with a
// camera) / "从相册选择", then the picker without editing. The picked picture
// goes to the screen's handler; a cancelled choice reaches nobody.
class ProfilePictureChoice
{
public:
    ProfilePictureChoice() = delete;

    using Picked = std::function<void(const QImage &)>;

    // Shows the sheet (tag 255) in the window; the token keeps the screen
    // alive until the choice is over.
    static void show(ViewController::KeepAlive hold, Picked picked);
    // The picker source of a sheet button, or false for "取消" and unknown buttons.
    static bool sourceForButton(int buttonIndex, ImagePicker::SourceType *source);
    static void presentPicker(ImagePicker::SourceType source, ViewController::KeepAlive hold, Picked picked);
};
