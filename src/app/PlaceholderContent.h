#pragma once

class BVBaseViewController;

// Until a screen gets its real content it shows its title in the middle of its
// content area, so every tap visibly lands somewhere.
void addPlaceholderLabel(BVBaseViewController *screen);
