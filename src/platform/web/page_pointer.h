#pragma once

namespace tarvolin {

// The mouse's height over the page, in the canvas's own pixels: negative above the canvas and
// beyond its height below it. The page reports the pointer wherever it is on the page, and, while
// a button is held, also outside the browser window.
struct PagePointer {
    float y = 0;
};

// Starts following the pointer into `pointer`, which must outlive the page.
void follow_page_pointer(PagePointer& pointer);

}  // namespace tarvolin
