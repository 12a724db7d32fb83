#pragma once

class ViewController;

// Names of the notifications posted when the keyboard is about to show or hide.
extern const char *const kKeyboardWillShowNotification;
extern const char *const kKeyboardWillHideNotification;

// While the keyboard is up, a tap anywhere on the screen ends editing.
void setupForDismissKeyboard(ViewController *vc);
void tapAnywhereToDismissKeyboard(ViewController *vc);
