/*
 * Splits one OEM text into items and shows them as a message box without buttons, the first item
 * as the title and the others as body lines.
 */
#include "host/screen/progress_box.h"

#include "host/far/display_text.h"
#include "host/far/message_items.h"
#include "host/far/text_box.h"
#include "host/screen/message_box.h"

Rect DrawProgressBox(ScreenBuffer& screen, const std::string& oemText) {
    const std::vector<std::string> items = SplitAllInOne(oemText.c_str());
    TextBox box;
    box.title = DisplayFromOem(items.front());
    for (std::size_t i = 1; i < items.size(); ++i) box.body.push_back(BoxLineFromOem(items[i]));
    return DrawMessageBox(screen, box, -1);
}
